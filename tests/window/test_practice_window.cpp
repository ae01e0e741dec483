#include "appboot.h"
#include "clipentry.h"
#include "part.h"

#include "app/win.h"
#include "base/configs.h"
#include "ui/wdialog.h"
#include "engine/engine.h"
#include "engine/mediaclock.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/wfoot.h"
#include "settings/ssettings.h"
#include "widgets/bbutton.h"
#include "widgets/wslider.h"
#include "playback/playback.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QLabel>
#include <QtTest>
#include <memory>

// The practice keys and the skip-silence toggle through the window: `l` for the loop's start,
// end and removal, `.` and `,` for frame steps while paused, the foot bar's toggle for the setting.
class TestPracticeWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    QTemporaryDir folder;
    std::unique_ptr<Win> win;

    // The committed two-second clip as the open course's one item, played and paused a second in.
    void PlayPaused()
    {
        const QJsonObject entry = ClipEntry(QDir(folder.path()));
        QVERIFY(!entry.isEmpty());
        win->side->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "Course"}}, QJsonArray{entry}, QJsonObject());
        win->Start(win->side->Media(QByteArray::fromHex(kClipId.toLatin1())));
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Position() >= 1, 5000);
        win->Toggle();
        QTRY_VERIFY_WITH_TIMEOUT(win->decoder->Shown() != MediaClock::kUnknown, 5000);
    }

    // A frame step by key; true once the picture shown has moved.
    bool Step(Qt::Key key)
    {
        const qint64 shown = win->decoder->Shown();
        QTest::keyClick(win.get(), key);
        return QTest::qWaitFor([&] { return win->decoder->Shown() != shown; }, 5000);
    }

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        CONFS->pcont = false;
    }

    void init()
    {
        win = std::make_unique<Win>();
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    }

    void cleanup() { win.reset(); }
    void cleanupTestCase() { boot.reset(); }

    // While paused `.` and `,` step one frame; `l` takes the frame shown as the loop's start,
    // refuses an end within a frame of it, then takes the end, then removes the loop; a seek
    // outside the loop removes it too. The seek slider shows each state.
    void loopAndFrameKeys()
    {
        PlayPaused();
        WSlider *seek = Part<WSlider>(Part<WFoot>(win));
        const qint64 first = win->decoder->Shown();
        QVERIFY(Step(Qt::Key_Period));
        const qint64 period = win->decoder->Shown() - first;
        QVERIFY2(period > 20000 && period < 60000, qPrintable(QString::number(period)));
        QVERIFY(Step(Qt::Key_Comma));
        QVERIFY(qAbs(win->decoder->Shown() - first) < period / 2);

        QTest::keyClick(win.get(), Qt::Key_L);
        QCOMPARE(seek->loopFrom, first / 1e6);
        QCOMPARE(seek->loopTo, -1.0);
        QTest::keyClick(win.get(), Qt::Key_L); // the same frame: too short
        WDialog *refusal = win->findChild<WDialog *>();
        QVERIFY(refusal && refusal->isVisible());
        refusal->close();
        QCOMPARE(win->decoder->LoopTo(), Decoder::kNoTime);
        for (int i = 0; i < 3; ++i)
            QVERIFY(Step(Qt::Key_Period));
        const qint64 end = win->decoder->Shown();
        QTest::keyClick(win.get(), Qt::Key_L);
        QCOMPARE(win->decoder->LoopFrom(), first);
        QCOMPARE(win->decoder->LoopTo(), end);
        QCOMPARE(seek->loopTo, end / 1e6);
        QTest::keyClick(win.get(), Qt::Key_L);
        QCOMPARE(win->decoder->LoopTo(), Decoder::kNoTime);
        QCOMPARE(seek->loopFrom, -1.0);

        QTest::keyClick(win.get(), Qt::Key_L);
        QVERIFY(Step(Qt::Key_Period));
        QTest::keyClick(win.get(), Qt::Key_L);
        QVERIFY(win->decoder->LoopTo() != Decoder::kNoTime);
        win->Jump(1); // the loop lies within the first second
        QCOMPARE(win->decoder->LoopTo(), Decoder::kNoTime);
        QTRY_COMPARE_WITH_TIMEOUT(seek->loopFrom, -1.0, 5000);
    }

    // The foot bar's toggle and the settings pane's box are one setting, which the engine takes.
    void quietToggle()
    {
        CONFS->pskip = false;
        BButton *toggle = Part<WFoot>(win)->quietButton;
        QCheckBox *box = Part<SSettings>(win)->quiet;
        QVERIFY(!toggle->isChecked() && !box->isChecked());
        QLabel *saved = Part<WFoot>(win)->saved;
        Part<WFoot>(win)->show();
        toggle->click();
        QVERIFY(CONFS->pskip);
        QVERIFY(toggle->isChecked() && box->isChecked());
        QVERIFY(win->decoder->Configured().skipSilence);
        // While on, the time saved is in sight from 0:00.
        QVERIFY(saved->isVisible());
        QCOMPARE(saved->text(), QString("0:00 saved"));
        box->click();
        QVERIFY(!CONFS->pskip);
        QVERIFY(!toggle->isChecked());
        QVERIFY(!win->decoder->Configured().skipSilence);
        QVERIFY(saved->isHidden());
    }
};

QTEST_MAIN(TestPracticeWindow)
#include "test_practice_window.moc"
