/*
 * Plays a real two-second clip through the full window and checks the picture surfaces, the
 * display-sleep hold, the stored position and the hand-over of settings to the engine. A fake
 * screen-saver service on the session bus records calls in order, and the tests read them by
 * index, so the list is cleared before each use. Playback runs asynchronously, so most steps poll
 * with a timeout, while effects expected at once are checked directly. Settings in CONFS outlive a
 * test and are set explicitly before they matter.
 */
#include "appboot.h"
#include "clipentry.h"
#include "part.h"

#include "base/configs.h"
#include "base/displaysleep.h"
#include "app/win.h"
#include "engine/engine.h"
#include "library/wmedia.h"
#include "player/ltime.h"
#include "player/mvideo.h"
#include "player/mvideoc.h"
#include "player/wfoot.h"
#include "player/wmain.h"
#include "playback/playback.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QJsonArray>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

// The desktop's screen-saver service, served on the session bus by the test itself.
class ScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Calls in arrival order; the tests rely on the positions as well as the texts.
    QStringList calls;
public slots:
    // Public slots are what ExportAllSlots puts on the bus. The fixed cookie 7 lets a test
    // recognise its own hold when it is released.
    uint Inhibit(const QString &application, const QString &reason)
    {
        calls << QString("Inhibit %1 %2").arg(application, reason);
        return 7;
    }
    void UnInhibit(uint cookie) { calls << QString("UnInhibit %1").arg(cookie); }
};

class TestPlayback : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    QTemporaryDir folder;
    ScreenSaver saver;
    // Stays false without a session bus, or when another process already owns the service name.
    // Checks on the saver's calls are then left out and playback is still tested.
    bool bus = false;

    // A course row for the committed two-second clip, copied into the course folder.
    std::unique_ptr<WMedia> Clip()
    {
        const QJsonArray chapters{QJsonObject{{"name", "Opening"}, {"time", 0}},
                                  QJsonObject{{"name", "Closing"}, {"time", 1}}};
        const QJsonObject entry = ClipEntry(QDir(folder.path()), {{"items", chapters}});
        // A null result means the clip could not be prepared; callers must check it before use.
        if (entry.isEmpty())
            return nullptr;
        return std::make_unique<WMedia>(1, entry, nullptr, nullptr, QDir(folder.path()));
    }

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        CONFS->pcont = false;
        QDBusConnection session = QDBusConnection::sessionBus();
        bus = session.isConnected() &&
              session.registerService("org.freedesktop.ScreenSaver") &&
              session.registerObject("/org/freedesktop/ScreenSaver", &saver,
                                     QDBusConnection::ExportAllSlots);
    }

    void cleanupTestCase() { boot.reset(); }

    void displaySleepLayer()
    {
        if (!bus)
            QSKIP("no session bus");
        unsigned int id = 0;
        QCOMPARE(DisplaySleep::Create("Palying Video", &id), 0);
        QCOMPARE(id, 7u);
        DisplaySleep::Release(id);
        QCOMPARE(saver.calls, QStringList({"Inhibit KAVERLON Palying Video", "UnInhibit 7"}));
        saver.calls.clear();
    }

    // The painter surface needs frames already converted to BGRA, while the OpenGL surface takes
    // planar YUV420P.
    void playsOnBothSurfaces_data()
    {
        QTest::addColumn<bool>("gpu");
        QTest::addColumn<int>("format");
        QTest::newRow("painter") << false << int(AV_PIX_FMT_BGRA);
        QTest::newRow("OpenGL") << true << int(AV_PIX_FMT_YUV420P);
    }

    void playsOnBothSurfaces()
    {
        QFETCH(bool, gpu);
        QFETCH(int, format);
        saver.calls.clear();
        std::unique_ptr<WMedia> item = Clip();
        QVERIFY(item);
        Win win;
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        CONFS->vgpu = gpu;
        // The surface is built from the settings as they stand at this call, so vgpu has to be set
        // first.
        win.main->Surface();
        int painted = 0;
        int wrongFormat = 0;
        // With the window as context object, the handler runs in the window's thread, so plain
        // integers are enough for counting.
        connect(win.decoder, &Decoder::Paint, &win, [&](AVFrame *frame) {
            ++painted;
            wrongFormat += frame->format != format;
        });
        win.Start(item.get());
        QTRY_VERIFY_WITH_TIMEOUT(win.main->active, 10000);
        QVERIFY(win.main->SurfaceWidget()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(win.Controller()->Playing(), 5000);
        // Calls by index over the whole run: 0 is the hold at start, 1 the release on lost focus,
        // 2 the new hold on return, 3 the release at the end.
        if (bus) {
            // Focus pause lets the display sleep again; focus back resumes and holds it.
            CONFS->ppause = true;
            // Sending the events directly makes the check independent of a window manager granting
            // focus.
            QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
            QApplication::sendEvent(&win, &deactivate);
            QVERIFY(!win.Controller()->Playing());
            QCOMPARE(saver.calls.value(1), QString("UnInhibit 7"));
            QApplication::sendEvent(&win, &activate);
            QVERIFY(win.Controller()->Playing());
            QCOMPARE(saver.calls.value(2), QString("Inhibit KAVERLON Palying Video"));
            // Switched off again so that a real focus change cannot pause the rest of the clip.
            CONFS->ppause = false;
        }
        // Enough frames must pass for the format check to mean something; a single frame in
        // another format fails it.
        QTRY_VERIFY_WITH_TIMEOUT(painted >= 20, 10000);
        QCOMPARE(wrongFormat, 0);
        QTRY_COMPARE_WITH_TIMEOUT(Part<WFoot>(&win)->time->text(), QString("0:01/0:02"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!win.Controller()->Playing(), 10000); // the end pauses at the start
        QVERIFY(win.main->HasFrame());
        if (bus) {
            QCOMPARE(saver.calls.value(0), QString("Inhibit KAVERLON Palying Video"));
            QCOMPARE(saver.calls.value(3), QString("UnInhibit 7"));
        }
        QCOMPARE(win.r == 0, false);
        win.Toggle(); // play again from the start without reopening
        QVERIFY(win.Controller()->Playing());
        QTRY_VERIFY_WITH_TIMEOUT(win.Controller()->Position() >= 1, 5000);
        win.Stop(false, false);
        QVERIFY(win.decoder->Stopping());
        QVERIFY(!win.Controller()->Playing());
        QVERIFY(win.main->SurfaceWidget()->isHidden());
        // Stopping must have stored a row with key 0 for this item. A missing row fails at next(),
        // before the number is looked at.
        QSqlQuery query;
        query.prepare("SELECT num FROM metas WHERE id=? AND key=0");
        query.addBindValue(item->id);
        QVERIFY(query.exec() && query.next());
        QVERIFY(query.value(0).toInt() >= 0);
    }

    // A paused picture on the painter surface is drawn again at the player area's new size, from
    // the same moment, instead of staying stretched from the old size.
    void pausedPictureIsRedrawnAtTheNewSize()
    {
        std::unique_ptr<WMedia> item = Clip();
        QVERIFY(item);
        Win win;
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        CONFS->vgpu = false;
        win.main->Surface();
        // Starts small so that the later width of 1600, about 2.3 times 700, clearly exceeds the
        // doubling asked for below. A picture merely stretched keeps its old frame width and
        // fails.
        win.resize(700, 450);
        win.Start(item.get());
        QTRY_VERIFY_WITH_TIMEOUT(win.Controller()->Playing(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(win.main->HasFrame(), 5000);
        win.Toggle();
        QVERIFY(!win.Controller()->Playing());
        MVideoC *surface = Part<MVideoC>(&win);
        QTRY_VERIFY_WITH_TIMEOUT(surface->frame, 5000);
        const int before = surface->frame->width;
        const int position = win.Controller()->Position();
        win.resize(1600, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(surface->frame && surface->frame->width > before * 2, 5000);
        // The redrawn frame may not be wider than the player area, and redrawing must neither
        // resume playback nor move the position.
        QVERIFY(surface->frame->width <= win.main->width());
        QVERIFY(!win.Controller()->Playing());
        QCOMPARE(win.Controller()->Position(), position);
        win.Stop(false, false);
    }

    // A setting stored while an item plays is handed to the engine at once.
    void storedSettingReachesThePlayingItem()
    {
        std::unique_ptr<WMedia> item = Clip();
        QVERIFY(item);
        Win win;
        win.Start(item.get());
        QTRY_VERIFY_WITH_TIMEOUT(win.Controller()->Playing(), 10000);
        const int before = CONFS->pcache;
        // The field is set first, then Update is called with the same key. The engine's
        // configuration is read straight afterwards without polling, so the hand-over has to
        // happen within that call.
        CONFS->pcache = 9;
        CONFS->Update("pcache", 9);
        CONFS->aamp = 2;
        CONFS->Update("aamp", 2);
        QCOMPARE(win.decoder->Configured().cacheMiB, 9);
        QCOMPARE(win.decoder->Configured().amplify, 2);
        win.Stop(false, false);
        // CONFS is shared by the whole run, so the values are put back for whatever runs next.
        CONFS->pcache = before;
        CONFS->Update("pcache", before);
        CONFS->aamp = 0;
        CONFS->Update("aamp", 0);
    }
};

QTEST_MAIN(TestPlayback)
#include "test_playback.moc"
