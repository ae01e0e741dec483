#include "appboot.h"

#include "app/instance.h"
#include "app/runtimefolder.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The user and group of nobody, for folders of another user.
static constexpr uid_t kNobody = 65534;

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

    // The lock and the socket go to a folder no other user can enter, wherever the runtime
    // folder is missing, open or planted.
    void theFolderIsPrivate_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("taken"); // runtime, tmp (the temporary folder's) or cache
        QTest::newRow("runtime folder of our own") << "private" << "runtime";
        QTest::newRow("runtime folder unset") << "unset" << "tmp";
        QTest::newRow("runtime folder cannot be written") << "not a folder" << "tmp";
        QTest::newRow("runtime folder open to everyone") << "open" << "tmp";
        QTest::newRow("shared fallback open to everyone") << "tmp open" << "cache";
        QTest::newRow("shared fallback a link to a folder of ours") << "tmp link" << "cache";
        QTest::newRow("shared fallback made by another user") << "tmp other" << "cache";
    }

    void theFolderIsPrivate()
    {
        QFETCH(QString, setup);
        QFETCH(QString, taken);
        QTemporaryDir shared, session, elsewhere;
        const QString own = QString("kaverlon-%1").arg(geteuid());
        const QString planted = shared.filePath(own);
        qputenv("TMPDIR", shared.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", session.path().toUtf8());
        if (setup == "unset")
            qunsetenv("XDG_RUNTIME_DIR");
        if (setup == "not a folder")
            qputenv("XDG_RUNTIME_DIR", session.filePath("file/run").toUtf8());
        if (setup == "open")
            QVERIFY(chmod(session.path().toUtf8(), 0777) == 0);
        if (setup.startsWith("tmp"))
            qunsetenv("XDG_RUNTIME_DIR");
        if (setup == "tmp open")
            QVERIFY(mkdir(planted.toUtf8(), 0777) == 0 && chmod(planted.toUtf8(), 0777) == 0);
        if (setup == "tmp link")
            QVERIFY(symlink(elsewhere.path().toUtf8(), planted.toUtf8()) == 0);
        if (setup == "tmp other") {
            if (geteuid() != 0)
                QSKIP("a folder of another user can be made only as root");
            QVERIFY(mkdir(planted.toUtf8(), 0700) == 0 && chown(planted.toUtf8(), kNobody, kNobody) == 0);
        }
        const QString folder = Instance::Folder();
        qunsetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const QString expected = taken == "runtime" ? session.path()
                                 : taken == "tmp"   ? planted
                                                    : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/" + own;
        QCOMPARE(folder, expected);
        QVERIFY(RuntimeFolder::Private(folder));
    }

    // Another user's lock and listening socket under the names of the shared temporary folder
    // neither stop a start nor take its links.
    void filesPlantedInTheSharedFolderAreNotUsed()
    {
        QTemporaryDir shared;
        qputenv("TMPDIR", shared.path().toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
        const QString stem = shared.filePath(QString("kaverlon-%1.").arg(geteuid()));
        QFile lock(stem + "lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("1\nkaverlon\nhost\n"); // a live process holds it
        lock.close();
        QLocalServer thief;
        QVERIFY(thief.listen(stem + "socket"));
        {
            Instance instance;
            QCOMPARE(instance.Claim(QString()), Instance::First);
            QSignalSpy arrived(&instance, &Instance::Arrived);
            instance.Take();
            QProcess later;
            later.start(Player(), {link});
            QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, 10000);
            QCOMPARE(later.exitCode(), 0);
        }
        QVERIFY(!thief.hasPendingConnections());
        qunsetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }

    // The argument arrives as it was given, whatever it holds.
    void argumentsArriveAsSent_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("link") << link;
        QTest::newRow("line break inside") << link.left(20) + "\n" + link.mid(20);
        QTest::newRow("not ASCII") << QString("kaverlon:") + QChar(0x202E) + QString::fromUtf8("\u0622\u0645\u0648\u0632\u0634");
        QTest::newRow("percent signs") << "kaverlon:%0A%25" + link.mid(9);
    }

    void argumentsArriveAsSent()
    {
        QFETCH(QString, argument);
        Instance instance;
        QCOMPARE(instance.Claim(QString()), Instance::First);
        instance.Take();
        QSignalSpy arrived(&instance, &Instance::Arrived);
        QProcess later;
        later.start(Player(), {argument});
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 20000);
        QCOMPARE(arrived.first().first().toString(), argument);
        QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, 10000);
    }

    // Peers that connect and say nothing, or trickle, lose their connections after the I/O
    // time-out; more than a few at once are closed at once; a real later start still gets in.
    void idlePeersAreClosed()
    {
        const int io = Instance::ioMs;
        Instance::ioMs = 300;
        Instance instance;
        QCOMPARE(instance.Claim(QString()), Instance::First);
        instance.Take();
        QSignalSpy arrived(&instance, &Instance::Arrived);
        std::vector<std::unique_ptr<QLocalSocket>> peers;
        for (int i = 0; i < 40; ++i) {
            peers.push_back(std::make_unique<QLocalSocket>());
            peers.back()->connectToServer(SocketFile());
            if (peers.back()->state() == QLocalSocket::ConnectedState)
                peers.back()->write("kaverlon:"); // never a whole line
            QCoreApplication::processEvents();
        }
        QProcess later;
        later.start(Player(), {link});
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 20000);
        QCOMPARE(arrived.first().first().toString(), link);
        for (const auto &peer : peers)
            QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QLocalSocket::UnconnectedState, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, 10000);
        QCOMPARE(later.exitCode(), 0);
        Instance::ioMs = io;
    }

    // A first that holds its lock but never answers (frozen) keeps a later start a few seconds,
    // which then says so and fails.
    void aFrozenFirstKeepsALaterStartOnlyAFewSeconds()
    {
        Instance instance;
        QCOMPARE(instance.Claim(QString()), Instance::First);
        QProcess later;
        later.start(Player(), {link});
        // This process runs no event loop meanwhile: the first is frozen.
        QVERIFY(later.waitForFinished(20000));
        QCOMPARE(later.exitCode(), 1);
        QVERIFY(later.readAllStandardError().contains("does not answer"));
    }
};

QTEST_MAIN(TestInstance)
#include "test_instance.moc"
