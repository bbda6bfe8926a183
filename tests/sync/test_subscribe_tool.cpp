// quillon-db subscribe and refresh, and the launcher's refresh, with a real secret store
// (gnome-keyring on a session bus of the test's own) and without one: the password
// reaches the server, and never the database, the settings, error.log (the data and
// config folders), a program's output or the command line of a program started.
#include "QuillonTestEnvironment.h"
#include "basQuillon.h"
#include "basSchema.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace quillon {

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

    // The command line of a running program, as others see it.
    void NoteCommandLine(const QProcess &process)
    {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
        if (file.open(QIODevice::ReadOnly))
            commandLines << QString::fromLocal8Bit(file.readAll().replace('\0', ' '));
    }
    // The launcher over the test's folders, resting: no drawing, no scheduler.
    QProcess &StartLauncher()
    {
        basQuillon::SaveOption(QStringLiteral("DisplaySchedulerOnStart"), QStringLiteral("0"));
        basQuillon::SaveOption(QStringLiteral("DisplayCalendarOnDesktop"), QStringLiteral("0"));
        environment.insert(QStringLiteral("QUILLON_DATA_DIR"), DataDir());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigDir());
        environment.insert(QStringLiteral("QUILLON_NONINTERACTIVE"), QStringLiteral("1"));
        // Qt's minimal platform: the launcher stays (offscreen draws once and ends).
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
        return Start(QStringLiteral(QUILLON_PROGRAM_DIR "/quillon"), {});
    }
    // Waits until the server was asked for path n times in all.
    bool WaitForRequests(const QString &path, int n)
    {
        for (int i = 0; i < 200; ++i) {
            if (ReadDataFile(QStringLiteral("requests.log")).count(path) >= n)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    QStringList commandLines;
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

    // Answered a second late, so that the tool's command line is seen while it runs.
    const QString address = QStringLiteral("http://127.0.0.1:%1/auth/cal.ics?delay=1").arg(port);
    QProcess &subscribing = Start(QStringLiteral(QUILLON_PROGRAM_DIR "/quillon-db"),
                                  {QStringLiteral("subscribe"), database,
                                   QStringLiteral("http://anna:s3cret%20pass@127.0.0.1:%1/auth/cal.ics?delay=1").arg(port),
                                   QStringLiteral("--name"), QStringLiteral("Guarded")},
                                  "");
    QThread::msleep(500);
    NoteCommandLine(subscribing);
    ASSERT_TRUE(subscribing.waitForFinished(60000));
    const ToolRun subscribe{subscribing.exitCode(), QString::fromLocal8Bit(subscribing.readAllStandardOutput()),
                            QString::fromLocal8Bit(subscribing.readAllStandardError())};
    ASSERT_EQ(subscribe.exitCode, 0) << subscribe.err.toStdString();
    EXPECT_EQ(subscribe.out, QStringLiteral("subscribed 1 Guarded (%1): 1 events\n").arg(address));
    EXPECT_EQ(subscribe.err.toStdString(), "");
    // The next refresh finds the password in the store; stdin is no terminal.
    const ToolRun refresh = Tool({QStringLiteral("refresh"), database});
    EXPECT_EQ(refresh.exitCode, 0) << refresh.err.toStdString();
    EXPECT_EQ(refresh.out, QStringLiteral("refreshed 1 Guarded: not modified\n"));
    const ToolRun list = Tool({QStringLiteral("subscriptions"), database});
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("1\tical\tGuarded\t%1\t").arg(address)));
    for (const ToolRun &run : {subscribe, refresh, list})
        EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("s3cret")));

    // The launcher takes the password from the store at its start.
    QProcess &launcher = StartLauncher();
    ASSERT_TRUE(WaitForRequests(QStringLiteral("GET /auth/cal.ics?delay=1 304"), 2)) << ReadDataFile(QStringLiteral("requests.log")).toStdString();
    NoteCommandLine(launcher);
    launcher.terminate();
    launcher.waitForFinished(5000);
    EXPECT_FALSE(QString::fromLocal8Bit(launcher.readAll()).contains(QStringLiteral("s3cret")));
    ASSERT_EQ(commandLines.size(), 2);
    EXPECT_TRUE(commandLines[0].contains(QStringLiteral("anna:")) && commandLines[1].contains(QStringLiteral("quillon")));
    for (const QString &line : std::as_const(commandLines))
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret"))) << line.toStdString();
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

    // The launcher says that no store runs, in error.log and in the question it asks.
    QProcess &launcher = StartLauncher();
    ASSERT_TRUE(WaitForRequests(QStringLiteral("GET /auth/cal.ics 401"), 2));
    QString said;
    for (int i = 0; i < 50 && !said.contains(QStringLiteral("Password for anna at 127.0.0.1")); ++i) {
        launcher.waitForReadyRead(100);
        said += QString::fromLocal8Bit(launcher.readAllStandardError());
    }
    launcher.terminate();
    launcher.waitForFinished(5000);
    EXPECT_TRUE(said.contains(QStringLiteral("No secret store is running"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Password for anna at 127.0.0.1"))) << said.toStdString();
    EXPECT_TRUE(ReadDataFile(QStringLiteral("error.log")).contains(QStringLiteral("No secret store is running")));
    EXPECT_EQ(FilesWithPassword(), QStringList());
}

} // namespace

} // namespace quillon
