/*
 * Checks the player's widgets built directly, without the full window: time label, volume icon,
 * chapter slider, loading overlay, video surface, control bars and seek preview. Input arrives as
 * synthetic events or direct calls, and results are read from texts, pixels, geometry, visibility
 * and buffer counts. For WMain the order is Init, then Surface where a picture is needed, with the
 * video settings in CONFS chosen before Surface reads them. Those settings are shared by all
 * tests, so each test that depends on one sets it itself.
 */
#include "appboot.h"
#include "enginerig.h"

#include "base/configs.h"
#include "player/ltime.h"
#include "player/merror.h"
#include "player/mload.h"
#include "player/mvideo.h"
#include "player/mvideoc.h"
#include "player/mvideog.h"
#include "player/seekpreview.h"
#include "player/wfoot.h"
#include "player/wgain.h"
#include "player/whead.h"
#include "player/wlogo.h"
#include "player/wmain.h"
#include "widgets/wslider.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

class TestPlayerWidgets : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;

    // A 300-pixel slider over 300 seconds (one pixel per second) with three chapters.
    static std::unique_ptr<WSlider> ChapterSlider()
    {
        auto slider = std::make_unique<WSlider>(0, 300, 0);
        // Each chapter runs up to the start of the next, so the middle one covers seconds 100 to
        // 200. Its name contains markup to show that the tooltip does not interpret it.
        slider->marks = {{"Intro", 0}, {"<b>Middle</b>", 100}, {"End", 200}};
        slider->setFixedSize(300, 12);
        slider->show();
        return slider;
    }

    // Delivers one mouse event at x, halfway down the widget, and returns after it was handled.
    // The buttons argument is the state held during the event: left for a press or drag, none for
    // a release or plain hovering.
    static void Press(QWidget *widget, QEvent::Type type, int x, Qt::MouseButtons buttons)
    {
        const QPoint at(x, widget->height() / 2);
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }

    // The position is 5 seconds in every row, and the total alone decides the layout: minutes get
    // two digits from 600 s, hours appear from 3600 s. Remaining time is total minus 5, as in 600
    // - 5 = 595 s, shown as -09:55, and stops at zero when the total is 0.
    void timeFormats_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("0 s") << 0 << "0:05/0:00" << "-0:00/0:00";
        QTest::newRow("40 s") << 40 << "0:05/0:40" << "-0:35/0:40";
        QTest::newRow("59 s") << 59 << "0:05/0:59" << "-0:54/0:59";
        QTest::newRow("60 s") << 60 << "0:05/1:00" << "-0:55/1:00";
        QTest::newRow("600 s") << 600 << "00:05/10:00" << "-09:55/10:00";
        QTest::newRow("3600 s") << 3600 << "0:00:05/1:00:00" << "-0:59:55/1:00:00";
    }

    void timeFormats()
    {
        QFETCH(int, total);
        QFETCH(QString, shown);
        QFETCH(QString, remaining);
        LTime time;
        // The total comes first because it fixes the number of digits the position is written
        // with.
        time.Setup(total);
        time.Playing(5);
        QCOMPARE(time.text(), shown);
        QTest::mouseClick(&time, Qt::LeftButton);
        QCOMPARE(time.text(), remaining);
        QTest::mouseClick(&time, Qt::LeftButton);
        QCOMPARE(time.text(), shown);
    }

    // The two waves take the opacities v/50 and v/50 - 1: 75 gives 1.5 and 0.5, 50 gives 1 and 0,
    // 0 gives 0 and -1. Values outside 0 to 1 are fine, as SVG clamps opacity. The semicolon in
    // each search text keeps "1" from matching "1.5".
    void volumeIconWaves()
    {
        WGain gain;
        QVERIFY(!gain.svg.isEmpty());
        const QString loud = QString::fromUtf8(WGain::Svg(gain.svg, 75));
        QVERIFY(loud.contains("opacity: 1.5;"));
        QVERIFY(loud.contains("opacity: 0.5;"));
        const QString half = QString::fromUtf8(WGain::Svg(gain.svg, 50));
        QVERIFY(half.contains("opacity: 1;"));
        QVERIFY(half.contains("opacity: 0;"));
        const QString mute = QString::fromUtf8(WGain::Svg(gain.svg, 0));
        QVERIFY(mute.contains("opacity: 0;"));
        QVERIFY(mute.contains("opacity: -1;"));
    }

    void chapterSegments()
    {
        auto slider = ChapterSlider();
        // Half of 300 pixels is loaded, so the colours change at 120, where playing stands, and at
        // 150, where loading ends.
        slider->loadedPart = 0.5;
        slider->setValue(120);
        const QImage image = slider->grab().toImage();
        const int y = slider->height() / 2;
        auto colour = [&](int x) { return QColor(image.pixel(x, y)); };
        // Three segments: [1, 99), [101, 199), [201, 300); pixel 0 and the pairs 99-100 and
        // 199-200 are gaps.
        for (int gap : {0, 99, 100, 199, 200})
            for (const QColor &groove : {slider->track, slider->loaded, slider->played})
                QVERIFY2(colour(gap) != groove, qPrintable(QString("pixel %1").arg(gap)));
        QCOMPARE(colour(50), slider->played);
        QCOMPARE(colour(110), slider->played);
        QCOMPARE(colour(140), slider->loaded);
        QCOMPARE(colour(180), slider->track);
        QCOMPARE(colour(250), slider->track);
        // The groove covers the rows y - 1 and y but not y + 1, so it stays thin inside the
        // 12-pixel widget.
        QCOMPARE(QColor(image.pixel(250, y - 1)), slider->track);
        QVERIFY(QColor(image.pixel(250, y + 1)) != slider->track);
    }

    void clicksStopAtLoadedEnd()
    {
        auto slider = ChapterSlider();
        slider->loadedPart = 0.5;
        // Pixel 250 lies beyond the loaded end at 150, so the press is ignored and the value stays
        // 0 rather than jumping to 150.
        Press(slider.get(), QEvent::MouseButtonPress, 250, Qt::LeftButton);
        Press(slider.get(), QEvent::MouseButtonRelease, 250, Qt::NoButton);
        QCOMPARE(slider->value(), 0);
        Press(slider.get(), QEvent::MouseButtonPress, 60, Qt::LeftButton);
        QVERIFY(qAbs(slider->value() - 60) <= 2);
        // A drag begun in the loaded part is held at its end, 150, however far the pointer goes.
        // The tolerance of 2 allows for rounding between pixels and values.
        Press(slider.get(), QEvent::MouseMove, 280, Qt::LeftButton);
        QVERIFY2(qAbs(slider->value() - 150) <= 2, qPrintable(QString::number(slider->value())));
        Press(slider.get(), QEvent::MouseButtonRelease, 280, Qt::NoButton);
        // Letting go past the loaded end must not move the value on to the pointer.
        QVERIFY(slider->value() <= 152);
    }

    void chapterToolTip()
    {
        auto slider = ChapterSlider();
        const QPoint at(150, 6);
        // Sending the help event directly avoids waiting for the hover delay. Pixel 150 falls in
        // the chapter that starts at 100.
        QHelpEvent help(QEvent::ToolTip, at, slider->mapToGlobal(at));
        QApplication::sendEvent(slider.get(), &help);
        // The name is shown as it stands, markup included.
        QTRY_VERIFY(QToolTip::text().contains("&lt;b&gt;Middle&lt;/b&gt;"));
    }

    void loadingOverlayStatus()
    {
        WMain main;
        main.resize(640, 360);
        main.Init();
        // isVisible is true only when every ancestor is shown, so the checks below need the parent
        // on screen.
        main.show();
        main.Loading(0.4, "");
        QVERIFY(main.load->isVisible());
        QVERIFY(main.logo->isHidden());
        QVERIFY(!main.load->label->isVisible());
        QVERIFY(!main.load->help->isVisible());
        main.Loading(0.4, "Waiting for the server");
        QVERIFY(main.load->label->isVisible());
        QVERIFY(main.load->help->isVisible());
        QCOMPARE(main.load->label->text(), QString("Waiting for the server"));
        // Progress 1 means loading is complete and takes the overlay away.
        main.Loading(1, "");
        QVERIFY(!main.load->isVisible());
        QVERIFY(main.load->hidden);
    }

    // The surface is the largest 16:9 rectangle in the area, centred and rounded down. For
    // 1000x400 the width is 400 * 16 / 9 = 711 and the left edge (1000 - 711) / 2 = 144; for
    // 400x600 the height is 225 and the top (600 - 225) / 2 = 187.
    void letterBoxing_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QRect>("surface");
        QTest::newRow("wide area, pillar-boxed") << QSize(1000, 400) << QRect(144, 0, 711, 400);
        QTest::newRow("tall area, letter-boxed") << QSize(400, 600) << QRect(0, 187, 400, 225);
        QTest::newRow("16:9 area, exact") << QSize(640, 360) << QRect(0, 0, 640, 360);
    }

    void letterBoxing()
    {
        QFETCH(QSize, area);
        QFETCH(QRect, surface);
        CONFS->vgpu = false;
        WMain main;
        main.Init();
        main.Surface();
        main.show();
        main.resize(area);
        QTRY_COMPARE(main.size(), area);
        QCOMPARE(main.SurfaceWidget()->geometry(), surface);
        // The bottom bar spans the whole area, not just the picture: 125 pixels high, so at
        // 1000x400 it starts at 275.
        QCOMPARE(main.foot->geometry(), QRect(0, area.height() - 125, area.width(), 125));
    }

    void surfaceFollowsTheThreeSettings()
    {
        CONFS->vgpu = false;
        CONFS->vhwd = false;
        CONFS->vquality = 1;
        WMain main;
        main.resize(320, 180);
        main.Init();
        main.Surface();
        // A QPointer turns null when its object is deleted, which is how a replaced surface is
        // told from a kept one.
        QPointer<QWidget> surface = main.SurfaceWidget();
        QVERIFY(qobject_cast<MVideoC *>(surface));
        // Child order is stacking order, and a new child goes on top by default, so each new
        // surface has to be lowered or it would cover the controls.
        QCOMPARE(main.children().indexOf(surface), 0); // below every overlay
        QVERIFY(!surface->autoFillBackground());
        main.Surface();
        QCOMPARE(main.SurfaceWidget(), surface.data()); // same settings: kept
        // Checks for deletion straight after Surface, with no event loop in between, so a deferred
        // delete would fail. The pointer then follows the new surface for the next change.
        auto replaced = [&] {
            main.Surface();
            const bool deleted = surface.isNull();
            surface = main.SurfaceWidget();
            return deleted;
        };
        CONFS->vquality = 2;
        QVERIFY(replaced());
        CONFS->vhwd = true;
        QVERIFY(replaced());
        CONFS->vgpu = true;
        QVERIFY(replaced());
        QVERIFY(qobject_cast<MVideoG *>(surface));
        QVERIFY(surface->testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(main.children().indexOf(surface), 0);
        CONFS->vgpu = false;
        CONFS->vhwd = false;
        CONFS->vquality = 1;
    }

    void paintedFramesHaveOneOwner()
    {
        // Each frame's buffer carries a second reference held here, so a free shows as a count
        // falling back to 1.
        std::vector<AVBufferRef *> held;
        // Format and size must be set before av_frame_get_buffer, which allocates from them.
        // Packed BGRA uses one buffer, so watching buf[0] is enough; its count is 2 while the
        // frame lives.
        auto frame = [&held] {
            AVFrame *next = av_frame_alloc();
            next->format = AV_PIX_FMT_BGRA;
            next->width = next->height = 8;
            av_frame_get_buffer(next, 0);
            held.push_back(av_buffer_ref(next->buf[0]));
            return next;
        };
        CONFS->vgpu = false;
        WMain main;
        main.resize(320, 180);
        main.Init();
        main.Loading(0.5, "");
        // Paint owns the frame it is given even when nothing can draw it, and must free it here or
        // it would leak.
        main.Paint(frame()); // before any surface exists
        QCOMPARE(av_buffer_get_ref_count(held[0]), 1);
        // The widget was never shown, so isVisible would be false anyway; the flag proves that a
        // painted frame ends the loading overlay.
        QVERIFY(main.load->hidden);
        main.Surface();
        main.Paint(frame());
        main.Paint(frame());
        // The newer frame replaces the older one, which is freed, while the surface keeps the
        // latest for repainting.
        QCOMPARE(av_buffer_get_ref_count(held[1]), 1);
        QCOMPARE(av_buffer_get_ref_count(held[2]), 2);
        for (AVBufferRef *&ref : held)
            av_buffer_unref(&ref);
    }

    void controlsHideAfterThreeIdleTicks()
    {
        WMain main;
        main.resize(640, 360);
        main.Init();
        main.show();
        // Set by hand in place of an opened item, as no engine is running here.
        main.active = true;
        main.Controls(true);
        QVERIFY(main.foot->isVisible());
        // Two idle ticks leave the bars up and the third hides them. Further ticks change nothing,
        // and one call with true brings both back.
        main.Controls(false);
        main.Controls(false);
        QVERIFY(main.head->isVisible());
        main.Controls(false);
        QVERIFY(!main.head->isVisible());
        QVERIFY(!main.foot->isVisible());
        main.Controls(false);
        QVERIFY(!main.head->isVisible());
        main.Controls(true);
        QVERIFY(main.head->isVisible());
        QVERIFY(main.foot->isVisible());
    }

    // Over the seek bar the preview names the time and the chapter there, and shows the key
    // frame of that moment once the file holds it.
    void seekPreview()
    {
        const QString clip = Media::Clip(6, 320, 180);
        QVERIFY(!clip.isEmpty());
        QWidget area;
        area.resize(640, 360);
        auto *slider = new WSlider(0, 6, 0, &area);
        slider->marks = {{"Intro", 0}, {"Middle", 3}};
        // 600 pixels over 6 seconds make 100 pixels a second, so x = 450 is 4.5 s and x = 150 is
        // 1.5 s.
        slider->setGeometry(20, 300, 600, 12);
        SeekPreview preview(slider, &area);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        preview.Start(clip, 6);
        // Only the first 2 seconds count as present in the file, so 4.5 s has a time and a chapter
        // but no picture, while 1.5 s gets one.
        preview.Loaded(2);
        Press(slider, QEvent::MouseMove, 450, Qt::NoButton); // 4.5 s: past what the file holds
        QVERIFY(preview.isVisible());
        QCOMPARE(preview.Text(), QString("0:04  Middle"));
        QTest::qWait(400);
        QVERIFY(!preview.HasPicture());
        Press(slider, QEvent::MouseMove, 150, Qt::NoButton);
        QCOMPARE(preview.Text(), QString("0:01  Intro"));
        QTRY_VERIFY_WITH_TIMEOUT(preview.HasPicture(), 10000);
        // Above the bar, inside the area.
        QVERIFY(preview.geometry().bottom() < slider->y());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(slider, &leave);
        QVERIFY(preview.isHidden());
        // An item without pictures (audio) shows the time alone.
        preview.Start(QString(), 6);
        // Everything counts as loaded this time, so a missing picture cannot be put down to
        // loading.
        preview.Loaded(6);
        Press(slider, QEvent::MouseMove, 150, Qt::NoButton);
        QTest::qWait(400);
        QVERIFY(!preview.HasPicture());
    }

    // The bars stay while the pointer rests on one of them, and go three ticks after it left.
    void controlsStayUnderThePointer()
    {
        WMain main;
        main.resize(640, 360);
        main.Init();
        main.show();
        main.active = true;
        for (QWidget *bar : {static_cast<QWidget *>(main.foot), static_cast<QWidget *>(main.head)}) {
            main.Controls(true);
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(bar, &enter);
            // Ten ticks are well past the three that normally hide the bars, so only the resting
            // pointer can be keeping them.
            for (int tick = 0; tick < 10; ++tick)
                main.Controls(false);
            QVERIFY(main.foot->isVisible());
            QVERIFY(main.head->isVisible());
            // Leaving starts the idle count afresh: the ticks spent under the pointer do not add
            // to it, and three more are needed.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(bar, &leave);
            for (int tick = 0; tick < 3; ++tick)
                main.Controls(false);
            QVERIFY(!main.foot->isVisible());
        }
    }
};

QTEST_MAIN(TestPlayerWidgets)
#include "test_player_widgets.moc"
