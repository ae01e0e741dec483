/*
 * Plays a small course in the real window while a second bus connection drives it, then compares
 * bus replies, bus signals, the window and the stored settings. A request goes out through Call,
 * Get or Set, the Mpris object in this same process answers it, and what changed comes back as
 * signals that the Listener stores. Qt Test runs the slots in the order they are declared, and the
 * tests lean on that: the current item, the rate and the listener's lists carry over from one test
 * to the next. A test that is moved or run alone may find a state it does not expect.
 */
#include "appboot.h"
#include "dialogs.h"
#include "enginerig.h"
#include "part.h"

#include "app/mpris.h"
#include "app/win.h"
#include "ui/wdialog.h"
#include "base/configs.h"
#include "base/courseplay.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "playback/playback.h"
#include "player/wrate.h"
#include "widgets/wslider.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusArgument>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <memory>

namespace {
const char *const kPlayer = "org.mpris.MediaPlayer2.Player";
const char *const kRoot = "org.mpris.MediaPlayer2";
// The three rows of the course: two recordings with a page between them.
const QString kFirst = "0000000000000000000000a1";
const QString kPage = "0000000000000000000000a2";
const QString kSecond = "0000000000000000000000a3";
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");
}

// Records the player's PropertiesChanged and Seeked signals as a desktop widget receives them.
class Listener : public QObject
{
    Q_OBJECT
public:
    // Grows for the whole run, so last() is the newest change. The first playing test waits for a
    // non-empty list before it calls last(); the later tests rely on that.
    QList<QVariantMap> changes;
    // Positions in microseconds, not cleared between tests. The tests count on exact sizes: one
    // after SetPosition, two after the backward Seek, three after the Seek to the start.
    QList<qlonglong> seeks;
public slots:
    // The SLOT strings in initTestCase name this signature as text, so a changed parameter type
    // breaks the connection at run time, not at compile time.
    void Changed(const QString &, const QVariantMap &changed, const QStringList &) { changes << changed; }
    void Seeked(qlonglong position) { seeks << position; }
};

// MPRIS2 on a private session bus, against a real course view playing a real recording: a second
// connection calls the player as a desktop widget would and watches its signals.
class TestMpris : public QObject
{
    Q_OBJECT
    QTemporaryDir busFolder;
    QProcess daemon;
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Win> win;
    // Built on the raw pointer of win, so it has to go before the window does.
    std::unique_ptr<Mpris> mpris;
    QTemporaryDir folder;
    Listener listener;
    QString address;

    // Looks up the connection that initTestCase opened under this name; before that, the handle is
    // not connected.
    QDBusConnection Client() const { return QDBusConnection(QStringLiteral("client")); }

    // Calls a method and waits for its answer, letting the player (in this process) answer it.
    QDBusMessage Call(const char *interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(Mpris::kService, Mpris::kPath, interface, method);
        call.setArguments(arguments);
        // BlockWithGui keeps the event loop turning during the wait. A plain block would hold up
        // the very thread that has to answer, and the call would end in the five-second timeout.
        // Playback and signals also move on during the wait.
        return Client().call(call, QDBus::BlockWithGui, 5000);
    }

    QVariant Get(const char *interface, const QString &name)
    {
        // The reply wraps the value in a D-Bus variant. After a failed call the result is an
        // invalid QVariant, which converts to an empty string, 0 or false.
        const QDBusMessage reply = Call("org.freedesktop.DBus.Properties", "Get", {interface, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    QVariantMap Metadata()
    {
        QVariantMap map;
        // A map inside a variant arrives still marshalled, as a QDBusArgument, and has to be
        // streamed out before its keys can be read.
        Get(kPlayer, "Metadata").value<QDBusArgument>() >> map;
        return map;
    }

    // True means that the call was answered without an error, not that the value was kept as sent:
    // a Rate of 9.0 returns true and reads back as 4.0.
    bool Set(const QString &name, double value)
    {
        const QDBusMessage reply = Call("org.freedesktop.DBus.Properties", "Set",
                                        {kPlayer, name, QVariant::fromValue(QDBusVariant(value))});
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    // Puts a copy of the clip into the course folder under the item's id and returns the row that
    // describes it. The tests depend on these values: id ...a1 gives the title "Recording a1", and
    // a time of 30000 milliseconds gives an mpris:length of 30000000 microseconds.
    QJsonObject Recording(const QString &id, const QString &clip)
    {
        QFile::copy(clip, folder.filePath(id + ".qiro"));
        return QJsonObject{{"_id", id}, {"type", "aud"}, {"name", "Recording " + id.right(2)},
                           {"time", 30000}, {"size", QJsonArray{double(QFileInfo(clip).size()), 0}},
                           {"cdn", QJsonArray{1, 0}}, {"stat", 1}};
    }

    // Finds the item's row in the side pane, or null if there is none. toHex writes lower case, so
    // the id constants must be lower case too.
    WMedia *Row(const QString &id) const
    {
        for (WMedia *row : win->side->findChildren<WMedia *>())
            if (row->id.toHex() == id.toLatin1())
                return row;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // With --nofork the bus stays a child of this process, so killing it in cleanupTestCase
        // ends it. The address it prints on standard output is read back below.
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                     "--address=unix:path=" + busFolder.filePath("bus")});
        QVERIFY2(daemon.waitForReadyRead(10000), "dbus-daemon did not start");
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        // Must come before the application and Mpris are built: Qt reads this variable when it
        // first opens the session bus, and the player would otherwise land on the desktop's own
        // bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        QVERIFY(QDBusConnection::connectToBus(address, QStringLiteral("client")).isConnected());
        const QString clip = Media::Clip(30);
        QVERIFY(!clip.isEmpty());

        boot = std::make_unique<AppBoot>();
        CONFS->pcont = false;
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        mpris = std::make_unique<Mpris>(win.get());
        const QJsonArray data{Recording(kFirst, clip),
                              QJsonObject{{"_id", kPage}, {"type", "txt"}, {"name", "Notes"}, {"text", "<p>x</p>"}, {"stat", 1}},
                              Recording(kSecond, clip)};
        win->Open()->Begin(kLid, kCid);
        win->Open()->Take(QDir(), QJsonObject{{"name", "A Tour"}}, QJsonObject());
        win->side->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "A Tour"}}, data, QJsonObject());
        // Later tests use the result of Row without a null check, so a missing row has to stop the
        // run here.
        QVERIFY(Row(kFirst) && Row(kSecond));
        // Subscribed before anything plays, so that the first change to "Playing" is recorded.
        QVERIFY(Client().connect(Mpris::kService, Mpris::kPath, "org.freedesktop.DBus.Properties",
                                 "PropertiesChanged", &listener,
                                 SLOT(Changed(QString, QVariantMap, QStringList))));
        QVERIFY(Client().connect(Mpris::kService, Mpris::kPath, kPlayer, "Seeked", &listener,
                                 SLOT(Seeked(qlonglong))));
    }

    void cleanupTestCase()
    {
        // Takes things down in the reverse order of their making: Mpris before the window it
        // points to, and the bus last, so that it is still there while the player goes.
        mpris.reset();
        win.reset();
        boot.reset();
        daemon.kill();
        daemon.waitForFinished();
    }

    void identity()
    {
        QCOMPARE(Get(kRoot, "Identity").toString(), QString("KAVERLON"));
        QCOMPARE(Get(kRoot, "DesktopEntry").toString(), QString("org.kaverlon.Player"));
        QCOMPARE(Get(kPlayer, "PlaybackStatus").toString(), QString("Stopped"));
        QCOMPARE(Get(kPlayer, "MinimumRate").toDouble(), 0.5);
        QCOMPARE(Get(kPlayer, "MaximumRate").toDouble(), 4.0);
    }

    void playingItemAndItsControls()
    {
        win->Start(Row(kFirst));
        // Playing, and heard: the window reports the start before the audio output runs.
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing() && win->Controller()->Position() >= 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!listener.changes.isEmpty() &&
                                     listener.changes.last().value("PlaybackStatus") == "Playing", 5000);
        QCOMPARE(Get(kPlayer, "PlaybackStatus").toString(), QString("Playing"));
        const QVariantMap metadata = Metadata();
        QCOMPARE(metadata.value("xesam:title").toString(), QString("Recording a1"));
        QCOMPARE(metadata.value("xesam:album").toString(), QString("A Tour"));
        QCOMPARE(metadata.value("mpris:length").toLongLong(), 30000000LL);
        QCOMPARE(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
                 "/org/kaverlon/Player/item/" + kFirst);
        // The row after this one is a page, yet there is a next item, because a recording follows
        // the page.
        QCOMPARE(Get(kPlayer, "CanGoNext").toBool(), true);
        QCOMPARE(Get(kPlayer, "CanGoPrevious").toBool(), false);

        Call(kPlayer, "PlayPause");
        QVERIFY(!win->Controller()->Playing());
        QCOMPARE(Get(kPlayer, "PlaybackStatus").toString(), QString("Paused"));
        // The property is already right when the call returns, but the signal travels to the
        // second connection separately and has to be waited for.
        QTRY_COMPARE(listener.changes.last().value("PlaybackStatus").toString(), QString("Paused"));
        Call(kPlayer, "Play");
        QVERIFY(win->Controller()->Playing());

        Call(kPlayer, "SetPosition", {QVariant::fromValue(QDBusObjectPath("/org/kaverlon/Player/item/" + kFirst)),
                                      qlonglong(20000000)});
        // The seek lands on the audio packet that holds the position: within a second before it.
        QTRY_VERIFY_WITH_TIMEOUT(!listener.seeks.isEmpty(), 5000);
        QVERIFY(listener.seeks.first() >= 19000000 && listener.seeks.first() <= 20000000);
        // Has no upper bound because playback goes on after the seek.
        QVERIFY(Get(kPlayer, "Position").toLongLong() >= 19000000);
        // A stale track id or a position past the end is left alone.
        Call(kPlayer, "SetPosition", {QVariant::fromValue(QDBusObjectPath("/org/kaverlon/Player/item/" + kSecond)),
                                      qlonglong(1000000)});
        Call(kPlayer, "Seek", {qlonglong(-15000000)});
        // Fifteen seconds back from about 20 gives about 5; the range allows for playback since
        // then and for landing up to a second early. A count of two also means that the
        // SetPosition with the other item's track id sent no Seeked.
        QTRY_VERIFY_WITH_TIMEOUT(listener.seeks.size() == 2, 5000);
        QVERIFY(listener.seeks.last() >= 3000000 && listener.seeks.last() <= 6000000);
    }

    void rateAndVolume_data()
    {
        // "taken" is what must read back once the value is held to its range: 0.5 to 4.0 for Rate,
        // 0 to 1 for Volume.
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("taken");
        QTest::newRow("rate 2x") << "Rate" << 2.0 << 2.0;
        QTest::newRow("rate above the fastest") << "Rate" << 9.0 << 4.0;
        QTest::newRow("rate below the slowest") << "Rate" << 0.1 << 0.5;
        QTest::newRow("volume") << "Volume" << 0.3 << 0.3;
        QTest::newRow("volume above full") << "Volume" << 1.7 << 1.0;
        QTest::newRow("volume below silence") << "Volume" << -2.0 << 0.0;
    }

    void rateAndVolume()
    {
        QFETCH(QString, property);
        QFETCH(double, value);
        QFETCH(double, taken);
        QVERIFY(Set(property, value));
        QCOMPARE(Get(kPlayer, property).toDouble(), taken);
        QTRY_COMPARE(listener.changes.last().value(property).toDouble(), taken);
        // The settings hold whole numbers: a rate of 2.0 is step 15, 4.0 is step 35, and a volume
        // of 0.3 is 30. Rounding keeps a product just under a whole number from being cut to the
        // one below.
        if (property == "Rate")
            QCOMPARE(CONFS->prate, int(std::lround((taken - 0.5) * 10)));
        else
            QCOMPARE(CONFS->pgain, int(std::lround(taken * 100)));
    }

    // Offsets at the ends of their range neither wrap around nor rewind: past the end goes to the
    // next item, before the start to the start.
    void seekFarPastEitherEnd()
    {
        Call(kPlayer, "Seek", {std::numeric_limits<qlonglong>::min()});
        QTRY_VERIFY_WITH_TIMEOUT(listener.seeks.size() == 3, 5000);
        QVERIFY(listener.seeks.last() <= 1000000);
        QCOMPARE(win->Current(), Row(kFirst));
        // Added to a position above zero, this offset exceeds what a qlonglong can hold; a wrapped
        // sum would be negative and look like a rewind.
        Call(kPlayer, "Seek", {std::numeric_limits<qlonglong>::max()});
        QCOMPARE(win->Current(), Row(kSecond));
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing(), 10000);
        Call(kPlayer, "Previous");
        QCOMPARE(win->Current(), Row(kFirst));
    }

    // Requests faster than the learner answers show one dialog of a kind.
    void aFloodOfRatesShowsOneDialog()
    {
        CONFS->pratea = false;
        // Alternates 3.0 and 2.0 so that each request differs from the one before it.
        for (int i = 0; i < 300; ++i)
            QVERIFY(Set("Rate", i % 2 ? 2.0 : 3.0));
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<WDialog *>(widget) && widget->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        // topLevelWidgets returns a list of its own, so deleting a dialog does not disturb the
        // loop. The next test sends keys to the window and needs it free of dialogs.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<WDialog *>(widget))
                delete widget;
    }

    // One rate whichever control sets it: MPRIS, the keys, the foot bar and the rate kept for the
    // course each set it, and the others (and the engine) read it back.
    void rateThroughEveryControl()
    {
        Playback *playback = win->Controller();
        WRate *foot = Part<WRate>(win);
        CONFS->pratea = true;
        QTRY_VERIFY_WITH_TIMEOUT(playback->Playing(), 10000);
        // Takes a slider step and checks the five places that show the rate: step 10 is 1.5, step
        // 3 is 0.8, step 20 is 2.5. QCOMPARE on doubles tolerates the rounding of step * 0.1. A
        // failure in here leaves the lambda, not the test, which then runs on but counts as
        // failed.
        auto readBack = [&](int step) {
            const double rate = 0.5 + step * 0.1;
            QCOMPARE(Get(kPlayer, "Rate").toDouble(), rate);
            QCOMPARE(foot->slider->value(), step);
            QCOMPARE(foot->label->text(), QString::asprintf("%.1fx", rate));
            QCOMPARE(CoursePlay::Rate(kLid, kCid), step);
            QCOMPARE(win->decoder->Rate(), rate);
        };
        QVERIFY(Set("Rate", 1.5));
        readBack(10);
        QTest::keyClick(win.get(), Qt::Key_BracketRight);
        readBack(11);
        foot->slider->setValue(3);
        readBack(3);
        QCOMPARE(CONFS->prate, 3);
        // The course's rate is taken when its next item starts, and is not the learner's global one.
        CoursePlay::SetRate(kLid, kCid, 20);
        win->Start(Row(kSecond));
        QTRY_VERIFY_WITH_TIMEOUT(playback->Playing(), 10000);
        readBack(20);
        QCOMPARE(CONFS->prate, 3);
        QTest::keyClick(win.get(), Qt::Key_BracketLeft);
        readBack(19);
        // Leaves the first recording playing, which is where the next test starts.
        win->Start(Row(kFirst));
        QTRY_VERIFY_WITH_TIMEOUT(playback->Playing(), 10000);
    }

    void nextAndPreviousSkipThePage()
    {
        Call(kPlayer, "Next");
        QCOMPARE(win->Current(), Row(kSecond));
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing(), 10000);
        QCOMPARE(Metadata().value("xesam:title").toString(), QString("Recording a3"));
        QCOMPARE(Get(kPlayer, "CanGoNext").toBool(), false);
        // On the last recording Next keeps the current item and does not go round to the first.
        Call(kPlayer, "Next");
        QCOMPARE(win->Current(), Row(kSecond));
        Call(kPlayer, "Previous");
        QCOMPARE(win->Current(), Row(kFirst));
    }

    // A link through OpenUri is a link as a later start hands it over: a key the library does
    // not hold stops and closes the playing course and fills "Add Course" with the key shown,
    // one dialog however many come.
    void openUriOfAnUnknownKeyClosesTheCourse()
    {
        win->Start(Row(kFirst));
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing(), 10000);
        const QString key = "00112233445566778899aabb-ccddeeff0011223344556677";
        // The key is sent behind a right-to-left override; the comparison below expects the field
        // to hold the key without it.
        for (int i = 0; i < 50; ++i)
            Call(kPlayer, "OpenUri", {"kaverlon:\u202E" + key});
        QVERIFY(!win->Open()->IsOpen());
        QVERIFY(!win->Controller()->Playing());
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<WDialog *>(widget) && widget->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        QVERIFY(AddCourseDialog());
        QCOMPARE(AddCourseDialog()->key->text(), key);
        CloseDialogs();
    }

    // Has to stay the last test, because Quit hides the window the others work with.
    void stopRaiseQuit()
    {
        Call(kPlayer, "Stop");
        QCOMPARE(Get(kPlayer, "PlaybackStatus").toString(), QString("Stopped"));
        QVERIFY(Metadata().isEmpty());
        win->showMinimized();
        Call(kRoot, "Raise");
        QVERIFY(!win->isMinimized());
        Call(kRoot, "Quit");
        // Waited for, since the window may close after the call has been answered.
        QTRY_VERIFY(win->isHidden());
    }
};

QTEST_MAIN(TestMpris)
#include "test_mpris.moc"
