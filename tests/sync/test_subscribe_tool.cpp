// quillon-db subscribe and refresh, and the launcher's refresh, with a real secret store
// (gnome-keyring on a session bus of the test's own) and without one: the password
// reaches the server, and never the database, the settings, error.log (the data and
// config folders), a program's output or the command line of a program started.
#include "QuillonTestEnvironment.h"
#include "basQuillon.h"
#include "basSchema.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
    // A session bus of the test's own; false when there is no dbus-daemon.
    bool StartBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return false;
        const QString bus = QStringLiteral("unix:path=%1/bus").arg(home.path());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        Start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + bus});
        for (int i = 0; i < 50 && !QFile::exists(home.path() + QStringLiteral("/bus")); ++i)
            QThread::msleep(100);
        return QFile::exists(home.path() + QStringLiteral("/bus"));
    }
    // The test's bus with gnome-keyring on it, never unlocked: a keyring without any
    // collection. False when either is missing.
    bool StartKeyringWithoutCollection()
    {
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (keyring.isEmpty() || !StartBus())
            return false;
        Start(keyring, {QStringLiteral("--components=secrets"), QStringLiteral("--foreground")});
        for (int i = 0; i < 50; ++i) {
            QProcess ask;
            ask.setProcessEnvironment(environment);
            ask.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                    QStringLiteral("--dest=org.freedesktop.secrets"),
                                                    QStringLiteral("/org/freedesktop/secrets"),
                                                    QStringLiteral("org.freedesktop.Secret.Service.ReadAlias"),
                                                    QStringLiteral("string:default")});
            if (ask.waitForFinished(2000) && ask.exitCode() == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }
    // The test's bus with a Secret Service on it that answers nothing.
    bool StartSilentSecretStore()
    {
        if (!StartBus())
            return false;
        QProcess &silent = Start(QStringLiteral(QUILLON_TEST_BIN_DIR "/silent_secret_service"), {});
        return silent.waitForReadyRead(10000) && silent.readLine().startsWith("ready");
    }
    // A session bus and an unlocked keyring of the test's own; false when either is missing.
    bool StartSecretStore()
    {
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (keyring.isEmpty() || !StartBus())
            return false;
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
        feedServer = &server;
        return server.waitForReadyRead(10000) ? server.readLine().trimmed().toInt() : 0;
    }
    // The connections the feed server holds open now.
    int ServerConnections() const
    {
        int sockets = 0;
        QDirIterator it(QStringLiteral("/proc/%1/fd").arg(feedServer->processId()),
                        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext())
            sockets += QFileInfo(it.next()).symLinkTarget().contains(QLatin1String("socket:")) ? 1 : 0;
        return sockets;
    }
    void WriteFile(const QString &name, const QByteArray &text)
    {
        QFile file(TempPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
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
    QProcess *feedServer = nullptr;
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

const QByteArray kFeed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                        "DTSTAMP:20261201T000000Z\r\nDTSTART:20261207T090000\r\nDTEND:20261207T100000\r\n"
                        "SUMMARY:Kept\r\nEND:VEVENT\r\n";

TEST_F(SubscribeTool, RefusalsAndWarningsAreOneLineEachAndARefusedSubscribeKeepsNoPassword)
{
    if (!StartSecretStore())
        GTEST_SKIP() << "no gnome-keyring-daemon and dbus-daemon to run a secret store: " << why.toStdString();
    const int port = StartFeedServer();
    if (port == 0)
        GTEST_SKIP() << "python3 cannot run the feed server";
    environment.insert(QStringLiteral("QUILLON_DATA_DIR"), DataDir());
    WriteFile(QStringLiteral("cal.ics"), kFeed + "END:VCALENDAR\r\n");
    // Beside a good event, one whose rule can never match (30 February).
    WriteFile(QStringLiteral("hostile.ics"), kFeed + "BEGIN:VEVENT\r\nUID:never\r\nDTSTAMP:20261201T000000Z\r\n"
                                                     "DTSTART:20261207T090000\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\n"
                                                     "SUMMARY:Never\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const QString database = TempPath(QStringLiteral("dbcalndr.sqlite"));
    QString error;
    ASSERT_TRUE(basSchema::CreateDatabaseFile(database, error));
    const QString local = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString fingerprint = QStringLiteral("AB").repeated(32);
    const QByteArray password = kPassword.toUtf8() + "\n";

    struct Case {
        QStringList arguments; // after the command and DB
        QByteArray input;
        int exitCode;
        QString said;    // in the output
        QString notSaid; // nowhere in it
        bool oneLine;    // stderr is that one line
    };
    const std::pair<QString, Case> cases[] = {
        // Refused by the server: the password typed is not kept.
        {QStringLiteral("subscribe"), {{local + QStringLiteral("/status/500"), QStringLiteral("--user"), QStringLiteral("anna"),
                                        QStringLiteral("--password-stdin")}, password, 2, QStringLiteral("HTTP 500"),
                                       QStringLiteral("unencrypted"), false}},
        {QStringLiteral("subscribe"), {{local + QStringLiteral("/auth/cal.ics"), QStringLiteral("--user"), QStringLiteral("anna")},
                                       "", 2, QStringLiteral("no password for anna at 127.0.0.1"), {}, false}},
        {QStringLiteral("subscribe"), {{local + QStringLiteral("/auth/cal.ics"), QStringLiteral("--user"), QStringLiteral("anna"),
                                        QStringLiteral("--password-stdin")}, "", 2,
                                       QStringLiteral("no password on standard input"), {}, false}},
        {QStringLiteral("subscribe"), {{local + QStringLiteral("/feed/cal.ics"), QStringLiteral("--trust"), QStringLiteral("zz")},
                                       "", 64, QStringLiteral("SHA-256 fingerprint (32 hex bytes, as AB:CD:...), not \"zz\""),
                                       QStringLiteral("subscribed"), false}},
        // 0.0.0.0 is this machine, but not its loopback.
        {QStringLiteral("subscribe"), {{QStringLiteral("http://0.0.0.0:%1/auth/cal.ics").arg(port), QStringLiteral("--user"),
                                        QStringLiteral("anna"), QStringLiteral("--password-stdin")}, password, 0,
                                       QStringLiteral("quillon-db: warning: 0.0.0.0:%1 sends your password unencrypted (http://); use "
                                                      "https:// if the server offers it")
                                           .arg(port), {}, true}},
        {QStringLiteral("subscribe"), {{local + QStringLiteral("/feed/hostile.ics")}, "", 0,
                                       QStringLiteral("line 15, UID \"never\": its repeat rule can never match"), {}, false}},
        {QStringLiteral("subscribe"), {{local + QStringLiteral("/feed/hostile.ics"), QStringLiteral("--name"), QStringLiteral("Again")},
                                       "", 2, QStringLiteral("quillon-db: %1/feed/hostile.ics is already subscribed as ID 3 "
                                                             "(127.0.0.1/feed/hostile.ics)").arg(local), {}, true}},
        {QStringLiteral("subscriptions"), {{}, "", 0, QStringLiteral("UID \"never\": its repeat rule can never match"), {}, false}},
        {QStringLiteral("refresh"), {{QStringLiteral("99")}, "", 2, QStringLiteral("quillon-db: no subscription with the id 99"), {}, true}},
        {QStringLiteral("unsubscribe"), {{QStringLiteral("99")}, "", 2, QStringLiteral("quillon-db: no subscription with the id 99"), {}, true}},
        {QStringLiteral("trust"), {{QStringLiteral("99"), fingerprint}, "", 2, QStringLiteral("quillon-db: no subscription with the id 99"), {}, true}},
    };
    for (const auto &[command, c] : cases) {
        const ToolRun run = Tool(QStringList{command, database} + c.arguments, c.input);
        const std::string what = (command + QLatin1Char(' ') + c.arguments.join(QLatin1Char(' '))).toStdString() + ":\n"
            + (run.out + run.err).toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        EXPECT_TRUE((run.out + run.err).contains(c.said)) << what;
        if (!c.notSaid.isEmpty()) {
            EXPECT_FALSE((run.out + run.err).contains(c.notSaid)) << what;
        }
        if (c.oneLine) {
            EXPECT_EQ(run.err, c.said + QLatin1Char('\n')) << what;
        }
        EXPECT_FALSE(run.err.contains(QStringLiteral("Application Error"))) << what;
    }

    // An unsubscribe while a refresh waits on the server: said plainly, once.
    WriteFile(QStringLiteral("cal.ics"), kFeed + "END:VCALENDAR\r\n");
    ASSERT_EQ(Tool({QStringLiteral("subscribe"), database, local + QStringLiteral("/feed/cal.ics?delay=3")}).exitCode, 0);
    WriteFile(QStringLiteral("cal.ics"), QByteArray(kFeed).replace("Kept", "Changed") + "END:VCALENDAR\r\n");
    const int idle = ServerConnections();
    QProcess &refreshing = Start(QStringLiteral(QUILLON_PROGRAM_DIR "/quillon-db"), {QStringLiteral("refresh"), database}, "");
    for (int i = 0; i < 100 && ServerConnections() == idle; ++i)
        QThread::msleep(50);
    EXPECT_EQ(Tool({QStringLiteral("unsubscribe"), database, QStringLiteral("4")}).exitCode, 0);
    ASSERT_TRUE(refreshing.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(refreshing.readAllStandardError());
    EXPECT_EQ(refreshing.exitCode(), 1);
    EXPECT_EQ(said, QStringLiteral("quillon-db: 4 127.0.0.1/feed/cal.ics: The subscription 4 was removed meanwhile; "
                                   "nothing was stored\n"));
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("error.log")))) << ReadDataFile(QStringLiteral("error.log")).toStdString();
}

// A keyring waiting behind a prompt nobody answers, or one with no collection to keep a
// password in, is told on the terminal and counts as no store: the tool goes on, and the
// launcher asks for the password once.
class SecretStoreFallback : public SubscribeTool {
protected:
    // timeoutMs: how long the tool waits on the keyring; one that answers gets room for a
    // loaded machine, one that never does is waited on briefly.
    void ExpectNoStore(const QString &reason, const QString &timeoutMs = QStringLiteral("2000"))
    {
        const int port = StartFeedServer();
        if (port == 0)
            GTEST_SKIP() << "python3 cannot run the feed server";
        environment.insert(QStringLiteral("QUILLON_DATA_DIR"), DataDir());
        environment.insert(QStringLiteral("QUILLON_SECRET_TIMEOUT_MS"), timeoutMs);
        WriteFile(QStringLiteral("cal.ics"), kFeed + "END:VCALENDAR\r\n");
        const QString database = TempPath(QStringLiteral("dbcalndr.sqlite"));
        QString error;
        ASSERT_TRUE(basSchema::CreateDatabaseFile(database, error));
        const QString noStore = QStringLiteral("No secret store is running (%1)").arg(reason);

        const ToolRun subscribe = Tool({QStringLiteral("subscribe"), database, QStringLiteral("http://127.0.0.1:%1/auth/cal.ics").arg(port),
                                        QStringLiteral("--user"), QStringLiteral("anna"), QStringLiteral("--password-stdin")},
                                       kPassword.toUtf8() + "\n");
        EXPECT_EQ(subscribe.exitCode, 0) << subscribe.err.toStdString();
        EXPECT_TRUE(subscribe.err.contains(noStore)) << subscribe.err.toStdString();
        const ToolRun refresh = Tool({QStringLiteral("refresh"), database});
        EXPECT_EQ(refresh.exitCode, 1);
        EXPECT_TRUE(refresh.err.contains(noStore)) << refresh.err.toStdString();
        for (const ToolRun &run : {subscribe, refresh})
            EXPECT_EQ(run.err.count(QStringLiteral("No secret store")), 1) << run.err.toStdString();

        QProcess &launcher = StartLauncher();
        QString said;
        for (int i = 0; i < 300 && !said.contains(QStringLiteral("Password for anna at 127.0.0.1")); ++i) {
            launcher.waitForReadyRead(100);
            said += QString::fromLocal8Bit(launcher.readAllStandardError());
        }
        EXPECT_TRUE(said.contains(noStore + QStringLiteral(": the password is not kept; it is asked each time.\n\n"
                                                           "Password for anna at 127.0.0.1")))
            << said.toStdString();
        waited = subscribe.err + refresh.err;
    }
    QString waited;
};

TEST_F(SecretStoreFallback, AKeyringWithoutACollection)
{
    if (!StartKeyringWithoutCollection())
        GTEST_SKIP() << "no gnome-keyring-daemon and dbus-daemon to run a secret store";
    ExpectNoStore(QStringLiteral("the desktop's keyring has no collection to keep passwords in"), QStringLiteral("20000"));
    EXPECT_FALSE(waited.contains(QStringLiteral("Object does not exist"))) << waited.toStdString();
}

TEST_F(SecretStoreFallback, AKeyringThatNeverAnswers)
{
    if (!StartSilentSecretStore())
        GTEST_SKIP() << "no dbus-daemon to run a secret store on";
    ExpectNoStore(QStringLiteral("the desktop's keyring did not answer within 2 s"));
    EXPECT_EQ(waited.count(QStringLiteral("quillon-db: waiting for the desktop's keyring (it may be showing a prompt); "
                                          "giving up after 2 s\n")),
              2)
        << waited.toStdString();
}

} // namespace

} // namespace quillon
