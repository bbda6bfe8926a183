// quillon-db subscribe and refresh with a real secret store (gnome-keyring on a session
// bus of the test's own) and without one: the password reaches the server, and never
// the database, the data or config folders, or the tool's output.
#include "QuillonTestEnvironment.h"
#include "basSchema.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace {
using quillontest::QuillonTest;

const QString kPassword = QStringLiteral("s3cret pass");

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class SubscribeTool : public QuillonTest {
protected:
    void TearDown() override
    {
        for (auto it = processes.rbegin(); it != processes.rend(); ++it) {
            (*it)->kill();
            (*it)->waitForFinished(5000);
        }
        QuillonTest::TearDown();
    }
    QProcess &Start(const QString &program, const QStringList &arguments, const QByteArray &input = {})
    {
        processes.push_back(std::make_unique<QProcess>());
        QProcess &process = *processes.back();
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.waitForStarted(5000);
        if (!input.isNull()) {
            process.write(input);
            process.waitForBytesWritten(5000);
            process.closeWriteChannel();
        }
        return process;
    }
    ToolRun Tool(const QStringList &arguments, const QByteArray &input = QByteArray(""))
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLON_PROGRAM_DIR "/quillon-db"), arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }
    // A session bus and an unlocked keyring of the test's own; false when either is missing.
    bool StartSecretStore()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (daemon.isEmpty() || keyring.isEmpty())
            return false;
        const QString bus = QStringLiteral("unix:path=%1/bus").arg(home.path());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        Start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + bus});
        for (int i = 0; i < 50 && !QFile::exists(home.path() + QStringLiteral("/bus")); ++i)
            QThread::msleep(100);
        QProcess &unlock = Start(keyring, {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                                           QStringLiteral("--foreground")},
                                 "keyring password");
        // Ready once the login keyring it makes from the password is there.
        for (int i = 0; i < 50; ++i) {
            QThread::msleep(100);
            if (unlock.state() != QProcess::Running) {
                why = QString::fromLocal8Bit(unlock.readAllStandardError());
                return false;
            }
            QProcess ask;
            ask.setProcessEnvironment(environment);
            ask.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                    QStringLiteral("--dest=org.freedesktop.secrets"),
                                                    QStringLiteral("/org/freedesktop/secrets/collection/login"),
                                                    QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                                    QStringLiteral("string:org.freedesktop.Secret.Collection"),
                                                    QStringLiteral("string:Label")});
            if (ask.waitForFinished(2000) && ask.exitCode() == 0)
                return true;
            why = QString::fromLocal8Bit(ask.readAllStandardError());
        }
        return false;
    }
    int StartFeedServer()
    {
        QProcess &server = Start(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/tests/sync/feed_server.py"), DataDir()});
        return server.waitForReadyRead(10000) ? server.readLine().trimmed().toInt() : 0;
    }
    // Every file under the data and config folders that holds the password.
    QStringList FilesWithPassword() const
    {
        QStringList found;
        for (const QString &folder : {DataDir(), ConfigDir()}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains(kPassword.toUtf8()))
                    found.append(file.fileName());
            }
        }
        return found;
    }

    QTemporaryDir home;
    QString why; // what kept the secret store from starting
    QProcessEnvironment environment = [this] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), home.path());
        e.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
        return e;
    }();
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(SubscribeTool, APasswordInTheAddressGoesToTheSecretStoreAndNowhereElse)
{
    if (!StartSecretStore())
        GTEST_SKIP() << "no gnome-keyring-daemon and dbus-daemon (Debian packages gnome-keyring, dbus-daemon) to run a secret store: " << why.toStdString();
    const int port = StartFeedServer();
    if (port == 0)
        GTEST_SKIP() << "python3 cannot run the feed server";
    QFile calendar(TempPath(QStringLiteral("cal.ics")));
    ASSERT_TRUE(calendar.open(QIODevice::WriteOnly));
    calendar.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20261201T000000Z\r\n"
                   "DTSTART:20261207T090000\r\nDTEND:20261207T100000\r\nSUMMARY:Guarded\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    calendar.close();
    const QString database = TempPath(QStringLiteral("dbcalndr.sqlite"));
    QString error;
    ASSERT_TRUE(basSchema::CreateDatabaseFile(database, error));

    const ToolRun subscribe =
        Tool({QStringLiteral("subscribe"), database, QStringLiteral("http://anna:s3cret%20pass@127.0.0.1:%1/auth/cal.ics").arg(port),
              QStringLiteral("--name"), QStringLiteral("Guarded")});
    ASSERT_EQ(subscribe.exitCode, 0) << subscribe.err.toStdString();
    EXPECT_EQ(subscribe.out, QStringLiteral("subscribed 1 Guarded (http://127.0.0.1:%1/auth/cal.ics): 1 events\n").arg(port));
    EXPECT_EQ(subscribe.err.toStdString(), "");
    // The next refresh finds the password in the store; stdin is no terminal.
    const ToolRun refresh = Tool({QStringLiteral("refresh"), database});
    EXPECT_EQ(refresh.exitCode, 0) << refresh.err.toStdString();
    EXPECT_EQ(refresh.out, QStringLiteral("refreshed 1 Guarded: not modified\n"));
    const ToolRun list = Tool({QStringLiteral("subscriptions"), database});
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("1\tical\tGuarded\thttp://127.0.0.1:%1/auth/cal.ics\t").arg(port)));
    for (const ToolRun &run : {subscribe, refresh, list})
        EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("s3cret")));
    EXPECT_EQ(FilesWithPassword(), QStringList());
    EXPECT_EQ(QFile::permissions(database) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // Unsubscribing takes the password out of the store: the next one must be given.
    EXPECT_EQ(Tool({QStringLiteral("unsubscribe"), database, QStringLiteral("1")}).exitCode, 0);
    const ToolRun again = Tool({QStringLiteral("subscribe"), database, QStringLiteral("http://127.0.0.1:%1/auth/cal.ics").arg(port),
                            QStringLiteral("--user"), QStringLiteral("anna")});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.err.contains(QStringLiteral("no password for anna at 127.0.0.1"))) << again.err.toStdString();
}

TEST_F(SubscribeTool, WithoutASecretStoreThePasswordIsAskedEachTime)
{
    const int port = StartFeedServer();
    if (port == 0)
        GTEST_SKIP() << "python3 cannot run the feed server";
    QFile calendar(TempPath(QStringLiteral("cal.ics")));
    ASSERT_TRUE(calendar.open(QIODevice::WriteOnly));
    calendar.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nEND:VCALENDAR\r\n");
    calendar.close();
    const QString database = TempPath(QStringLiteral("dbcalndr.sqlite"));
    QString error;
    ASSERT_TRUE(basSchema::CreateDatabaseFile(database, error));

    const ToolRun subscribe = Tool({QStringLiteral("subscribe"), database, QStringLiteral("http://127.0.0.1:%1/auth/cal.ics").arg(port),
                                QStringLiteral("--user"), QStringLiteral("anna"), QStringLiteral("--password-stdin")},
                               kPassword.toUtf8() + "\n");
    EXPECT_EQ(subscribe.exitCode, 0) << subscribe.err.toStdString();
    EXPECT_TRUE(subscribe.err.contains(QStringLiteral("it is asked each time"))) << subscribe.err.toStdString();
    const ToolRun refresh = Tool({QStringLiteral("refresh"), database});
    EXPECT_EQ(refresh.exitCode, 1);
    EXPECT_TRUE(refresh.err.contains(QStringLiteral("no password for anna at 127.0.0.1"))) << refresh.err.toStdString();
    for (const ToolRun &run : {subscribe, refresh})
        EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("s3cret")));
    EXPECT_EQ(FilesWithPassword(), QStringList());
}

} // namespace
