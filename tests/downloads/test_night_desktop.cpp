#include "simulator.h"
#include "listhome.h"

#include "base/configs.h"
#include "base/database.h"
#include "base/resources.h"
#include "base/wallclock.h"
#include "downloads/nightdownloader.h"
#include "downloads/sdownloads.h"
#include "downloads/sleepinhibitor.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QSemaphore>
#include <QtTest>
#include <atomic>
#include <memory>
#include <unistd.h>

namespace {
// Both the size written in the queued rows and the length of the served files, so the two agree.
constexpr int kFileSize = 3000000;
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
const QByteArray kMidA = QByteArray::fromHex("00112233445566778899aa01");
const QByteArray kMidB = QByteArray::fromHex("00112233445566778899aa02");
// Milliseconds for waits that include a transfer, where the five seconds QTRY_COMPARE allows by
// default could be too short.
constexpr int kQueueMs = 20000;
const QDate kDay(2026, 3, 10);
}

// What the stand-in services were asked, written on their thread and read by the test.
class Record
{
public:
    void Add(const QString &call)
    {
        QMutexLocker lock(&mutex);
        calls << call;
    }
    QStringList Calls()
    {
        QMutexLocker lock(&mutex);
        // The list is copied under the lock, so a caller can walk it while the services thread
        // goes on adding.
        return calls;
    }
    void Clear()
    {
        QMutexLocker lock(&mutex);
        calls.clear();
    }

private:
    QMutex mutex;
    QStringList calls;
};

// logind's manager: answers Inhibit with the write end of a pipe and records when every copy of
// it is closed (the read end then sees the end of the pipe).
class Login1 : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit Login1(Record *record) : record(record) {}
    // While set, Inhibit answers only once the test releases the gate: a logind that hangs.
    std::atomic<QSemaphore *> gate{nullptr};
public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        // Recorded before the gate is waited on, so a test can see that the question was asked
        // while the answer is still held back.
        record->Add(QStringList{"Inhibit", what, who, why, mode}.join(' '));
        if (QSemaphore *held = gate)
            held->acquire();
        int ends[2];
        if (pipe(ends) != 0)
            return {};
        auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, ends] {
            char byte;
            // No one writes to the pipe, so a read that returns 0 means the last write end is
            // closed. The end of a pipe stays readable: without disabling the notifier it would
            // fire again and again, and it must stop before its descriptor is closed.
            if (read(ends[0], &byte, 1) <= 0) {
                record->Add("closed");
                notifier->setEnabled(false);
                close(ends[0]);
            }
        });
        // QDBusUnixFileDescriptor keeps a duplicate of its own, so the original is closed here.
        // Left open, it would keep the pipe from ever ending, and "closed" would never be
        // recorded.
        QDBusUnixFileDescriptor answer(ends[1]);
        close(ends[1]);
        return answer;
    }

private:
    Record *record;
};

// Hands out the fixed cookie 9, so a recorded "UnInhibit 9" shows that the caller gave back the
// cookie it received.
class ScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit ScreenSaver(Record *record) : record(record) {}
public slots:
    uint Inhibit(const QString &, const QString &reason)
    {
        record->Add("ScreenSaver.Inhibit " + reason);
        return 9;
    }
    void UnInhibit(uint cookie) { record->Add(QString("ScreenSaver.UnInhibit %1").arg(cookie)); }

private:
    Record *record;
};

// Records only the summary and the body. The unnamed parameters stay because D-Bus finds the slot
// by the types of its arguments.
class Notifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit Notifications(Record *record) : record(record) {}
public slots:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        record->Add("Notify " + summary + " | " + body);
        return 1;
    }

private:
    Record *record;
};

// The sleep inhibitor and the night's notification against stand-in services on private system
// and session buses (each a real dbus-daemon), served from a thread of their own; the download
// list runs a real night window against the simulator.
class TestNightDesktop : public QObject
{
    Q_OBJECT
    QTemporaryDir busFolder;
    QProcess systemDaemon, sessionDaemon;
    QThread services;
    Record record;
    Login1 *login1 = nullptr;
    ListHome place;
    QTemporaryDir served;
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<SDownloads> list;

    // Returns the address the daemon prints on its standard output, or an empty string if none
    // comes within ten seconds. The system bus is started with --session too, since that
    // configuration lets an ordinary user own a name such as org.freedesktop.login1. With --nofork
    // the daemon stays the child process that cleanupTestCase kills.
    static QString StartBus(QProcess &daemon, const QString &socket)
    {
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1", "--address=unix:path=" + socket});
        return daemon.waitForReadyRead(10000) ? QString::fromUtf8(daemon.readLine()).trimmed() : QString();
    }

    // Puts a stand-in on a bus under its well-known name, on a connection of its own.
    static bool Serve(const QString &address, const QString &connection, const QString &name,
                      const QString &path, QObject *object)
    {
        // The object is registered before the name, so whoever sees the name appear finds the
        // object already there.
        QDBusConnection bus = QDBusConnection::connectToBus(address, connection);
        return bus.isConnected() && bus.registerObject(path, object, QDBusConnection::ExportAllSlots) &&
               bus.registerService(name);
    }

    void Queue(const QByteArray &mid)
    {
        QSqlQuery q;
        q.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, 0, ?, 'Lesson')");
        q.addBindValue(kLid);
        q.addBindValue(kCid);
        q.addBindValue(mid);
        q.addBindValue(kFileSize);
        QVERIFY(q.exec());
    }

    // Comes before OpenAtNoon, so that the simulator is running and the hosts point to it by the
    // time the list exists.
    void Serve(const QStringList &scenario)
    {
        sim = std::make_unique<Simulator>(QStringList{"--course", served.path(), "--hosts", "0-3"} +
                                          Simulator::dlArgs() + scenario);
        QVERIFY2(sim->start(), qPrintable(sim->error()));
        QVERIFY(sim->pointDlHosts());
        sim->pointHosts();
    }

    void OpenAtNoon()
    {
        // The clock is set before the list is built, so the list never sees the machine's own
        // time; noon lies within the hours 0 to 24 given below.
        WallClock::Set(QDateTime(kDay, QTime(12, 0)));
        list = std::make_unique<SDownloads>();
        list->Set(0, 24);
    }

    // Matches from the start of the line: "Inhibit sleep" counts logind's calls and not
    // "ScreenSaver.Inhibit night", while "ScreenSaver" counts both of the screen saver's.
    int Count(const QString &prefix)
    {
        int n = 0;
        for (const QString &call : record.Calls())
            n += call.startsWith(prefix);
        return n;
    }

private slots:
    void initTestCase()
    {
        InitResources();
        QVERIFY2(Simulator::dlNamesResolve(), "dl<N> names do not resolve: run under ctest (nss_wrapper)");
        const QString system = StartBus(systemDaemon, busFolder.filePath("system"));
        const QString session = StartBus(sessionDaemon, busFolder.filePath("session"));
        QVERIFY2(!system.isEmpty() && !session.isEmpty(), "dbus-daemon did not start");
        // Set before any test creates an inhibitor or a list, because a bus address is read when
        // the connection is opened.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", system.toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", session.toUtf8());
        login1 = new Login1(&record);
        auto *saver = new ScreenSaver(&record);
        auto *notices = new Notifications(&record);
        for (QObject *object : {static_cast<QObject *>(login1), static_cast<QObject *>(saver),
                                static_cast<QObject *>(notices)}) {
            object->moveToThread(&services);
            connect(&services, &QThread::finished, object, &QObject::deleteLater);
        }
        services.start();
        QVERIFY(Serve(session, "standin-saver", "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", saver));
        QVERIFY(Serve(session, "standin-notices", "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                      notices));
        // Only the connection is opened, with neither object nor name on it. The first test
        // fetches it again by its connection name.
        QDBusConnection::connectToBus(system, "standin-login1");
        for (const QByteArray &mid : {kMidA, kMidB}) {
            QFile file(served.filePath(QString::fromLatin1(mid.toHex()) + ".qiro"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(QByteArray(kFileSize, 'k')) == kFileSize);
        }
    }

    void cleanupTestCase()
    {
        services.quit();
        services.wait();
        systemDaemon.kill();
        sessionDaemon.kill();
        systemDaemon.waitForFinished();
        sessionDaemon.waitForFinished();
    }

    void init()
    {
        record.Clear();
        QVERIFY(place.Open(kLid, kCid));
    }

    // The list goes first, while the simulator and the database it works with are still there.
    void cleanup()
    {
        list.reset();
        sim.reset();
        WallClock::Reset();
        place.Close();
    }

    // Before logind answers on the system bus, the screen saver's inhibitor stands in.
    void withoutLogindTheScreenSaverIsAsked()
    {
        // The exact list of two calls also proves that the repeated Hold(true) asks for nothing
        // new. It is compared without waiting, so the release must have been recorded by the time
        // Hold(false) is back.
        SleepInhibitor inhibitor;
        inhibitor.Hold(true, "night");
        QTRY_VERIFY(inhibitor.Held());
        inhibitor.Hold(true, "night");
        inhibitor.Hold(false, "night");
        QVERIFY(!inhibitor.Held());
        QCOMPARE(record.Calls(), QStringList({"ScreenSaver.Inhibit night", "ScreenSaver.UnInhibit 9"}));
        QDBusConnection bus("standin-login1");
        QVERIFY(bus.registerObject("/org/freedesktop/login1", login1, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.login1"));
    }

    void logindsInhibitorIsHeldUntilItsDescriptorCloses()
    {
        {
            SleepInhibitor inhibitor;
            inhibitor.Hold(true, "night");
            QTRY_VERIFY(inhibitor.Held());
            QCOMPARE(record.Calls().value(0), QString("Inhibit sleep %1 night block").arg(QCoreApplication::applicationName()));
            // Nothing should happen here, so there is no event to wait for; the pause gives a
            // descriptor closed too early time to show up.
            QTest::qWait(200);
            QCOMPARE(Count("closed"), 0);
            inhibitor.Hold(false, "night");
            QTRY_COMPARE(Count("closed"), 1);
            // Held() is not awaited, so the inhibitor may be destroyed with the answer still on
            // its way. The second closing must come in either case.
            inhibitor.Hold(true, "night");
        }
        // Gone with its owner, too.
        QTRY_COMPARE(Count("closed"), 2);
        QCOMPARE(Count("ScreenSaver"), 0);
    }

    // A logind that takes its time never holds the window up: Hold returns at once, the inhibitor
    // is held once logind answers, and an answer that comes after the hold was let go is dropped.
    void aSlowLogindDoesNotHoldTheWindow()
    {
        // Starts at zero, so the first Inhibit blocks until it is released. It lives on this
        // test's stack, which is why login1 must forget it before the test ends.
        QSemaphore gate;
        login1->gate = &gate;
        SleepInhibitor inhibitor;
        inhibitor.Hold(true, "night");
        QTRY_COMPARE(Count("Inhibit sleep"), 1); // asked, and not answered yet
        QVERIFY(!inhibitor.Held());
        gate.release();
        QTRY_VERIFY(inhibitor.Held());
        inhibitor.Hold(false, "night");
        QTRY_COMPARE(Count("closed"), 1);
        inhibitor.Hold(true, "night");
        QTRY_COMPARE(Count("Inhibit sleep"), 2);
        // Let go while the second question is unanswered. The release below then delivers a
        // descriptor nobody wants, and the second "closed" proves it was not kept.
        inhibitor.Hold(false, "night");
        gate.release();
        QTRY_COMPARE(Count("closed"), 2);
        QVERIFY(!inhibitor.Held());
        login1->gate = nullptr;
        QCOMPARE(Count("ScreenSaver"), 0);
    }

    void theNightHoldsItWhileItDownloadsAndTellsWhenDone()
    {
        // The rate is a third of the file's size, which keeps the transfer going long enough to be
        // paused midway.
        Serve({"--scenario", "*:rate=1000000"});
        Queue(kMidA);
        OpenAtNoon();
        QTRY_COMPARE_WITH_TIMEOUT(Count("Inhibit sleep"), 1, kQueueMs);
        QTRY_VERIFY(list->inhibitor.Held());
        // Pausing the list lets the machine sleep; resuming holds it again.
        list->Pause(true, QByteArray());
        QTRY_COMPARE(Count("closed"), 1);
        list->Pause(false, QByteArray());
        QTRY_COMPARE(Count("Inhibit sleep"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        // One closing from the pause and one from the end of the queue, matching the two times the
        // inhibitor was taken.
        QTRY_COMPARE(Count("closed"), 2);
        QVERIFY(!list->inhibitor.Held());
        QTRY_COMPARE(Count("Notify"), 1);
        QCOMPARE(record.Calls().filter("Notify").first(), QString("Notify Night downloads finished | 1 file(s) downloaded."));
    }

    void aNightThatStopsOnAnErrorSaysSoOnce()
    {
        // With times=1 the error is given once: one of the two lessons fails and keeps its row,
        // the other downloads. The retry further down therefore succeeds and empties the list.
        Serve({"--scenario", "*:status=498,times=1"});
        Queue(kMidA);
        Queue(kMidB);
        OpenAtNoon();
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 1, kQueueMs);
        QTRY_COMPARE(Count("Notify"), 1);
        QCOMPARE(record.Calls().filter("Notify").first(),
                 QString("Notify Night downloads stopped on an error | 1 file(s) downloaded. "
                         "1 file(s) failed: see the download list."));
        QTRY_VERIFY(!list->inhibitor.Held());
        // The learner retries the failed row the same night: no second notice.
        list->Reset();
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        // A second notice would come after the list empties, so it is given time to arrive before
        // the count is checked.
        QTest::qWait(300);
        QCOMPARE(Count("Notify"), 1);
    }
};

QTEST_MAIN(TestNightDesktop)
#include "test_night_desktop.moc"
