#include "appboot.h"

#include "app/instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <unistd.h>

// One player per user, with real processes of the installed executable's build: a later start
// hands its argument to the first and exits; a first killed with -9 leaves a lock and a socket
// that do not stop the next one.
class TestInstance : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> home; // fresh: the first start asks for the language
    QTemporaryDir runtime;
    const QString link = "kaverlon:0123456789abcdef01234567-89abcdef0123456789abcdef";

    static QString Player() { return QString(KAVERLON_BUILD_DIR) + "/src/kaverlon"; }

    // The desktop entry's command with the link put in, as a desktop runs it: the program found
    // through PATH.
    QStringList ExecLine() const
    {
        QFile entry(QString(KAVERLON_SOURCE_DIR) + "/dist/org.kaverlon.Player.desktop");
        if (!entry.open(QIODevice::ReadOnly))
            return {};
        for (const QString &line : QString::fromUtf8(entry.readAll()).split('\n'))
            if (line.startsWith("Exec="))
                return QProcess::splitCommand(line.mid(5).replace("%u", link));
        return {};
    }

    QString SocketFile() const { return Instance::Folder() + QString("/kaverlon-%1.socket").arg(getuid()); }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TestHome>();
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qputenv("PATH", QString(KAVERLON_BUILD_DIR "/src:" + qgetenv("PATH")).toUtf8());
    }

    void laterStartsHandOverEvenWhileTheFirstAsksForTheLanguage()
    {
        QCOMPARE(Instance::Folder(), runtime.path());
        // A fresh home: the first start shows the language dialog and waits there.
        QProcess first;
        first.start(Player(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(SocketFile()), 20000);
        QProcess second;
        second.start(Player(), {link});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // Killed without a chance to clean up, it leaves its lock and its socket behind.
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QVERIFY(QFile::exists(SocketFile()));

        Instance instance;
        QCOMPARE(instance.Claim(QString()), Instance::First);
        QSignalSpy arrived(&instance, &Instance::Arrived);
        QVERIFY(instance.Take().isEmpty());
        const QStringList exec = ExecLine();
        QCOMPARE(exec.size(), 2);
        QProcess third;
        third.start(exec.first(), exec.mid(1));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 20000);
        QCOMPARE(arrived.first().first().toString(), link);
        QTRY_COMPARE_WITH_TIMEOUT(third.state(), QProcess::NotRunning, 10000);
        QCOMPARE(third.exitCode(), 0);
    }

    void argumentsBeforeTheWindowWaitForIt()
    {
        Instance instance;
        QCOMPARE(instance.Claim(link), Instance::First);
        QProcess second;
        second.start(Player(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
        QCOMPARE(second.exitCode(), 0);
        // The first's own link, then the later start's (none: the window is only brought up).
        QCOMPARE(instance.Take(), QStringList({link, QString()}));
    }

    void withoutASessionBusThePlayerRunsAndSaysSoOnce()
    {
        AppBoot boot; // a home whose language is chosen: the start goes straight to the window
        QProcess player;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime.filePath("no-bus"));
        player.setProcessEnvironment(environment);
        QByteArray said;
        connect(&player, &QProcess::readyReadStandardError, this, [&] { said += player.readAllStandardError(); });
        player.start(Player(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(said.contains("no session bus"), 20000);
        QTest::qWait(500);
        QCOMPARE(player.state(), QProcess::Running);
        QCOMPARE(said.count("session bus"), 1);
        player.kill();
        player.waitForFinished();
    }

    void aRuntimeFolderThatCannotBeWrittenFallsBackToTheTemporaryFolder()
    {
        QFile blocker(runtime.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString broken = runtime.filePath("file/run");
        qputenv("XDG_RUNTIME_DIR", broken.toUtf8());
        const QFileInfo folder(Instance::Folder());
        QVERIFY(folder.absoluteFilePath() != broken && folder.isDir() && folder.isWritable());
        Instance instance;
        QCOMPARE(instance.Claim(QString()), Instance::First);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
};

QTEST_MAIN(TestInstance)
#include "test_instance.moc"
