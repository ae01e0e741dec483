/*
 * Drives a real main window with synthetic key, mouse, wheel and window events and checks what the
 * user would then see or hear, from the narrow layout to the error dialogs. One AppBoot serves the
 * whole run, while init() and cleanup() give each test its own Win, so a test may close or replace
 * the window. Settings outlive that window, so init() sets two of them afresh and some tests clear
 * what they stored. Where a test needs playback, the probes can fake it, and the requested seeks
 * and pauses are then read from the decoder.
 */
#include "appboot.h"
#include "engineprobe.h"
#include "part.h"
#include "playbackprobe.h"

#include "ui/browser.h"
#include "ui/desktopopener.h"
#include "base/configs.h"
#include "base/viewstate.h"
#include "ui/icon.h"
#include "ui/wdialog.h"
#include "app/win.h"
#include "engine/engine.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wsearch.h"
#include "library/wside.h"
#include "widgets/bbutton.h"
#include "player/ltime.h"
#include "player/merror.h"
#include "player/mload.h"
#include "player/wfoot.h"
#include "player/wgain.h"
#include "player/whead.h"
#include "player/wlogo.h"
#include "player/wmain.h"
#include "player/wrate.h"
#include "widgets/wslider.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QSizeGrip>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Whether two icons draw the same 16-pixel picture.
static bool SameIcon(const QIcon &a, const QIcon &b)
{
    // QIcon has no equality operator, so the rendered pixels are compared. Two different image
    // files that draw alike at this size count as the same icon.
    return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}

// Returns the first visible dialog, or null when there is none. Hidden dialogs are passed over, so
// one that was dismissed but still exists does not count as open.
static WDialog *OpenDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<WDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Every text that the dialog's labels show.
static QString DialogText(QWidget *dialog)
{
    QStringList texts;
    // The search is recursive, so labels in nested layouts and widgets count too. The text comes
    // back as it was set, markup included, which is why the link tests look for the HTML-escaped
    // address.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    return texts.join("\n");
}

// Deletes hidden dialogs as well as visible ones, so that OpenDialog() cannot find a leftover from
// an earlier step. The loop walks a list of its own, which the deletions do not change.
static void CloseDialogs()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<WDialog *>(widget))
            delete widget;
}

// Sends one event straight to the widget, with the position given in that widget's coordinates.
// The global position is worked out at the time of the call, so it depends on where the window is
// by then.
static void MouseOn(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    // On a release the set of held buttons is empty, because Qt leaves the button that has just
    // gone up out of buttons().
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class TestWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    // Declared after boot, so that the window is destroyed first if both still exist when the test
    // object goes.
    std::unique_ptr<Win> win;

    // Puts the engine into the state of an opened item that plays, without a file.
    void FakePlayback(int seconds, int playable)
    {
        // The length goes to both the engine and the item, so that the two agree. FakePlayback(15,
        // 20) stands at second 15 of a 20-second item.
        EngineProbe::Open(*win->engine, playable);
        MediaItem item;
        item.id = QByteArray(12, 'v');
        item.seconds = playable;
        PlaybackProbe::Play(*win->Controller(), item, seconds);
    }

    // Undoes FakePlayback(), the engine first and then the controller. A test can also call it
    // midway to see how the window behaves with nothing open.
    void EndFakePlayback()
    {
        EngineProbe::Close(*win->engine);
        PlaybackProbe::Clear(*win->Controller());
    }

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    // Runs after the last cleanup(), so no window is left when boot goes.
    void cleanupTestCase() { boot.reset(); }

    void init()
    {
        // With "ppause" on, a real loss of focus during a test could pause the faked playback.
        // With "pratea" off, a rate step above normal speed would open the warning dialog. Tests
        // of these two settings change them themselves.
        CONFS->ppause = false;
        CONFS->pratea = true;
        win = std::make_unique<Win>();
        // Nothing here calls show(), so the window has to show itself when built. The visibility
        // and geometry checks need it on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    }

    void cleanup()
    {
        // Browser::Open() is given no window, so deleting the window alone cannot be counted on to
        // remove its dialog.
        CloseDialogs();
        win.reset();
    }

    // At 650 pixels and below the side panel goes under the player and may take any width. From
    // 651 pixels it stands beside the player, fixed at 350.
    void widthRule()
    {
        WMain *main = win->main;
        QGridLayout *grid = win->grid;
        // Looks the panel up anew on each call, since the layout moves it. The point holds column
        // then row, so (0, 1) is below the player and (1, 0) beside it.
        auto cell = [&] {
            int row, column, rows, columns;
            grid->getItemPosition(grid->indexOf(win->side), &row, &column, &rows, &columns);
            return QPoint(column, row);
        };
        // Starts from a width known to be wide, so that the next resize really crosses the limit.
        // The checks retry because a resize may take effect only after further events.
        win->resize(700, 600);
        QTRY_COMPARE(win->narrow, 0);
        win->resize(650, 600);
        QTRY_COMPARE(win->narrow, 1);
        QCOMPARE(cell(), QPoint(0, 1));
        QCOMPARE(win->side->maximumWidth(), QWIDGETSIZE_MAX);
        QVERIFY(SameIcon(Part<WFoot>(main)->sideButton->icon(), QIcon(":/img/side_on_v.svg")));
        QVERIFY(SameIcon(main->side->icon(), QIcon(":/img/side_on_v.svg")));
        win->resize(651, 600);
        QTRY_COMPARE(win->narrow, 0);
        QCOMPARE(cell(), QPoint(1, 0));
        QCOMPARE(win->side->maximumWidth(), 350);
        QCOMPARE(win->side->minimumWidth(), 350);
        QVERIFY(SameIcon(Part<WFoot>(main)->sideButton->icon(), QIcon(":/img/side_on.svg")));
        // Once the panel is hidden, both buttons must show the plain icon. The narrow layout must
        // not bring back the vertical "on" picture.
        win->SideTog();
        QVERIFY(win->side->isHidden());
        QVERIFY(SameIcon(Part<WFoot>(main)->sideButton->icon(), QIcon(":/img/side.svg")));
        win->resize(600, 600);
        QTRY_COMPARE(win->narrow, 1);
        QVERIFY(SameIcon(main->side->icon(), QIcon(":/img/side.svg")));
        QTRY_COMPARE(win->grip->geometry().bottomRight(), win->rect().bottomRight());
    }

    void metricsAndIcons()
    {
        // The eliding metrics: about 78 pixels per average character.
        QVERIFY2(qAbs(WSearch::fmetrics->averageCharWidth() - 78) <= 3,
                 qPrintable(QString::number(WSearch::fmetrics->averageCharWidth())));
        for (const char *key : {"vid", "aud", "exm", "txt", "dls"})
            QCOMPARE(Icon::Icons.value(key).size(), QSize(13, 13));
        // The down arrows must equal the up arrows turned by half a circle, pixel for pixel. A
        // half turn keeps the 15 by 15 size.
        const QTransform turn = QTransform().rotate(180);
        for (const auto &pair : {std::pair{"uw", "dw"}, std::pair{"ub", "db"}}) {
            const QPixmap up = Icon::Icons.value(pair.first);
            QCOMPARE(up.size(), QSize(15, 15));
            QCOMPARE(Icon::Icons.value(pair.second).toImage(), up.transformed(turn).toImage());
        }
    }

    void volumeAndRateKeys()
    {
        // Each volume change has to reach three places: the slider, the stored setting and the
        // decoder, which takes a fraction, so 51 becomes 0.51. The test expects 50 at the start,
        // so a test that leaves another volume behind must not run before it.
        WSlider *gain = Part<WGain>(win)->slider;
        QCOMPARE(gain->value(), 50);
        QCOMPARE(win->decoder->Gain(), 0.5); // the stored volume, though unchanged
        QTest::keyClick(win.get(), Qt::Key_Up);
        QCOMPARE(gain->value(), 51);
        QCOMPARE(CONFS->pgain, 51);
        QCOMPARE(win->decoder->Gain(), 0.51);
        QTest::keyClick(win.get(), Qt::Key_Down);
        QTest::keyClick(win.get(), Qt::Key_Down);
        QCOMPARE(CONFS->pgain, 49);
        // Step n plays at n * 0.1 + 0.5. From step 5 (1.0x) one key down gives step 4 (0.9x), and
        // two keys up give step 6 (1.1x).
        QTest::keyClick(win.get(), Qt::Key_BracketLeft);
        QCOMPARE(CONFS->prate, 4);
        QCOMPARE(Part<WRate>(win)->label->text(), QString("0.9x"));
        QTest::keyClick(win.get(), Qt::Key_BracketRight);
        QTest::keyClick(win.get(), Qt::Key_BracketRight);
        QCOMPARE(Part<WRate>(win)->label->text(), QString("1.1x"));
        QCOMPARE(win->decoder->Rate(), 6 * 0.1 + 0.5);
    }

    // Mute (the key, the button) goes to silence and back to half volume, which the slider shows.
    void muteReturnsToHalf()
    {
        Playback *playback = win->Controller();
        WGain *gain = Part<WGain>(win);
        gain->slider->setValue(80);
        QCOMPARE(playback->Volume(), 80);
        QTest::keyClick(win.get(), Qt::Key_M);
        QVERIFY(playback->Muted());
        QCOMPARE(gain->slider->value(), 0);
        QCOMPARE(win->decoder->Gain(), 0.0);
        gain->button->click();
        QCOMPARE(playback->Volume(), 50);
        QCOMPARE(gain->slider->value(), 50);
        // The first round started at 80 and this one starts at 10, on either side of half. A mute
        // that restored the earlier volume would fail both.
        playback->SetVolume(10);
        QTest::keyClick(win.get(), Qt::Key_M);
        gain->button->click();
        QCOMPARE(gain->slider->value(), 50);
        QCOMPARE(CONFS->pgain, 50);
    }

    // An event with no vertical delta counts as a turn downwards. One turn up gives 51, and two
    // events with zero delta then lead to 49.
    void wheelWithoutDeltaLowersVolume()
    {
        WSlider *gain = Part<WGain>(win)->slider;
        gain->setValue(50);
        const QPointF at(100, 100);
        auto wheel = [&](int delta) {
            // The event goes to the player area and not to the slider, so this covers the window's
            // own wheel handling.
            QWheelEvent event(at, win->main->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(win->main, &event);
        };
        wheel(120);
        QCOMPARE(gain->value(), 51);
        wheel(0);
        wheel(0);
        QCOMPARE(gain->value(), 49);
    }

    void tenSecondSteps()
    {
        // At second 15 of 20 a step forward would land on 25, past the end, so neither the key nor
        // the mouse's forward button may ask for a seek. A step back lands on 5.
        FakePlayback(15, 20);
        QTest::keyClick(win.get(), Qt::Key_Right);
        QVERIFY(!win->decoder->SeekPending());
        MouseOn(win.get(), QEvent::MouseButtonRelease, Qt::ForwardButton, QPoint(5, 5));
        QVERIFY(!win->decoder->SeekPending());
        QTest::keyClick(win.get(), Qt::Key_Left);
        QVERIFY(win->decoder->SeekPending());
        QCOMPARE(win->decoder->SeekTarget(), 5);
        QCOMPARE(win->decoder->SeekFlags(), 1);
        QTest::keyClick(win.get(), Qt::Key_Left);
        QCOMPARE(win->decoder->SeekTarget(), 5); // ignored while the first is pending
        // Plays the engine's part: the pending seek is taken and the new position reported. While
        // a seek is pending the next step is ignored, and without the report it would still count
        // from second 15.
        EngineProbe::TakeSeek(*win->decoder);
        PlaybackProbe::Report(*win->Controller(), 5);
        // Over the player area the release still reaches the window.
        MouseOn(win->main, QEvent::MouseButtonRelease, Qt::ForwardButton, QPoint(200, 200));
        QVERIFY(win->decoder->SeekPending());
        QCOMPARE(win->decoder->SeekTarget(), 15);
        QCOMPARE(win->decoder->SeekFlags(), 16);
        EndFakePlayback();
    }

    void pinTwice()
    {
        BButton *pin = Part<WHead>(win)->pin;
        QTest::mouseClick(pin, Qt::LeftButton);
        QVERIFY(win->onTop);
        QVERIFY(win->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(SameIcon(pin->icon(), QIcon(":/img/pin_on.svg")));
        QTest::mouseClick(pin, Qt::LeftButton);
        QVERIFY(!win->onTop);
        QVERIFY(!(win->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(SameIcon(pin->icon(), QIcon(":/img/pin.svg")));
        // Qt hides a window when its flags change, so each click on the pin has to show it again.
        QVERIFY(win->isVisible());
    }

    // Return, Enter and the middle button switch full screen on and off, while Escape only leaves
    // it. The second Escape below checks that it does not enter full screen from a normal window.
    void fullScreenKeysAndMiddleClick()
    {
        QTest::keyClick(win.get(), Qt::Key_Return);
        QVERIFY(win->isFullScreen());
        // The title bar offers one of two buttons, "full" or "norm". isHidden() tells whether the
        // button itself was hidden, whatever its parents show.
        QVERIFY(Part<WHead>(win)->full->isHidden());
        QVERIFY(!Part<WHead>(win)->norm->isHidden());
        QTest::keyClick(win.get(), Qt::Key_Escape);
        QVERIFY(!win->isFullScreen());
        QTest::keyClick(win.get(), Qt::Key_Escape);
        QVERIFY(!win->isFullScreen());
        QTest::keyClick(win.get(), Qt::Key_Enter);
        QVERIFY(win->isFullScreen());
        QTest::keyClick(win.get(), Qt::Key_Enter);
        QVERIFY(!win->isFullScreen());
        QVERIFY(Part<WHead>(win)->norm->isHidden());
        QTest::mouseClick(win->main, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 200));
        QVERIFY(win->isFullScreen());
        QTest::mouseClick(win->main, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 200));
        QVERIFY(!win->isFullScreen());
    }

    void dragMovesWindow()
    {
        const QPoint start = win->pos();
        MouseOn(win->main, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(300, 300));
        QVERIFY(win->dragging);
        // The position is mapped while the window is still at its start, so the pointer has moved
        // by (40, 20) on the screen and the window must follow by the same amount.
        MouseOn(win->main, QEvent::MouseMove, Qt::LeftButton, QPoint(340, 320));
        QCOMPARE(win->pos(), start + QPoint(40, 20));
        MouseOn(win->main, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(340, 320));
        QVERIFY(!win->dragging);
        // After the release a move must leave the window where it is, so the drag has to end with
        // the button and not with the next press.
        MouseOn(win->main, QEvent::MouseMove, Qt::NoButton, QPoint(400, 400));
        QCOMPARE(win->pos(), start + QPoint(40, 20));
    }

    void doubleClickToggles()
    {
        FakePlayback(3, 60);
        const QPoint at(200, 200);
        // Only the left button toggles. The play button shows what a click would do next: the
        // pause picture while playing, the play picture while paused.
        MouseOn(win->main, QEvent::MouseButtonDblClick, Qt::RightButton, at);
        QVERIFY(win->Controller()->Playing());
        MouseOn(win->main, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
        QVERIFY(!win->Controller()->Playing());
        QVERIFY(!win->decoder->AudioPlaying());
        QVERIFY(SameIcon(Part<WFoot>(win)->playButton->icon(), QIcon(":/img/play.svg")));
        MouseOn(win->main, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
        QVERIFY(win->Controller()->Playing());
        QVERIFY(SameIcon(Part<WFoot>(win)->playButton->icon(), QIcon(":/img/pause.svg")));
        EndFakePlayback();
    }

    void focusPauseAndResume()
    {
        FakePlayback(3, 60);
        // The focus events are sent by hand, because real focus depends on the desktop the test
        // runs on.
        QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
        QApplication::sendEvent(win.get(), &deactivate);
        QVERIFY(win->Controller()->Playing()); // "ppause" off: focus changes nothing
        CONFS->ppause = true;
        QApplication::sendEvent(win.get(), &deactivate);
        QVERIFY(!win->Controller()->Playing());
        QVERIFY(!win->decoder->AudioPlaying());
        QApplication::sendEvent(win.get(), &activate);
        QVERIFY(win->Controller()->Playing());
        QVERIFY(win->decoder->AudioPlaying());
        win->Toggle(); // the user pauses before switching away
        QVERIFY(!win->decoder->AudioPlaying());
        // Coming back resumes playback even though it was the user who paused it: the window does
        // not tell the two kinds of pause apart.
        QApplication::sendEvent(win.get(), &deactivate);
        QApplication::sendEvent(win.get(), &activate);
        QVERIFY(win->Controller()->Playing());
        QVERIFY(win->decoder->AudioPlaying());
        EndFakePlayback();
        // With nothing open, coming back must not start the audio.
        QApplication::sendEvent(win.get(), &deactivate);
        QApplication::sendEvent(win.get(), &activate);
        QVERIFY(!win->decoder->AudioRunning());
    }

    void closingRefusedDuringExam()
    {
        QJsonObject entry{{"_id", "0123456789abcdef01234567"}, {"name", "Quiz"}};
        WExam exam(1, entry, nullptr, nullptr, QDir());
        // A running exam that is the pending item is enough to refuse the close. The window stays
        // and a dialog gives the reason.
        exam.running = true;
        win->pendingItem = &exam;
        win->close();
        QVERIFY(win->isVisible());
        WDialog *dialog = OpenDialog();
        QVERIFY(dialog);
        QVERIFY(DialogText(dialog).contains("The exam is not over."));
        // The exam lives on this function's stack and is gone before cleanup() deletes the window,
        // so the window must not keep the pointer.
        win->pendingItem = nullptr;
    }

    void closingStoresRateAndVolume()
    {
        // Step 10 is 10 * 0.1 + 0.5, shown as 1.5x.
        Part<WRate>(win)->slider->setValue(10);
        QCOMPARE(Part<WRate>(win)->label->text(), QString("1.5x"));
        Part<WGain>(win)->slider->setValue(70);
        win->close();
        QVERIFY(!win->isVisible());
        // Checked without waiting, so close() itself must see the decoder to its end.
        QVERIFY(win->decoder->isFinished());
        // Sorted by key, "pgain" comes before "prate", so the first row holds the volume and the
        // second the rate step.
        QSqlQuery query("SELECT key, val FROM configs WHERE key IN ('prate', 'pgain') ORDER BY key");
        QVERIFY(query.next());
        QCOMPARE(query.value(1).toByteArray(), QByteArray("70"));
        QVERIFY(query.next());
        QCOMPARE(query.value(1).toByteArray(), QByteArray("10"));
    }

    // The window opens again where and as large as it was closed, but never in full screen.
    void placeKeptAcrossRestarts()
    {
        win->setGeometry(60, 50, 731, 487);
        win->close();
        win.reset();
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        QCOMPARE(win->size(), QSize(731, 487));
        // The second round closes the window from full screen. The new window must come up as a
        // normal one.
        win->showFullScreen();
        QTRY_VERIFY(win->isFullScreen());
        win->close();
        win.reset();
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        QVERIFY(!win->isFullScreen());
        // Forgets the stored place, so that later tests do not open their windows with it.
        ViewState::Set("window", QByteArray());
    }

    // A restart in place (the language change) brings the window back as it was, maximised or
    // in full screen.
    void restartInPlaceKeepsTheState_data()
    {
        // Each row runs the test once, with an init() and a cleanup() of its own.
        QTest::addColumn<int>("state");
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }
    void restartInPlaceKeepsTheState()
    {
        QFETCH(int, state);
        win->setWindowState(Qt::WindowState(state));
        QTRY_VERIFY(win->windowState() & Qt::WindowState(state));
        // Has to be called while the window is still in the state to be kept. The window is then
        // deleted without close(), since an ordinary close does not bring full screen back.
        win->KeepRestartPlace();
        win.reset();
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        QVERIFY(win->windowState() & Qt::WindowState(state));
        // Clears both stored entries, or the next row or test would start maximised or in full
        // screen.
        ViewState::Set("window", QByteArray());
        ViewState::Set("restart", QByteArray());
    }

    // A link that nothing on the machine can open says so and offers the address to copy.
    void linkWithoutBrowser()
    {
        // No program found on the search path: the desktop has nothing to open links with.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "");
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        const QUrl link("https://example.org/a?b=<c>");
        const bool opened = Browser::Open(link);
        // Put back before the first check, because a failing QVERIFY leaves the function at once
        // and the remaining tests would run with an empty search path.
        qputenv("PATH", path);
        QVERIFY(!opened);
        WDialog *dialog = OpenDialog();
        QVERIFY(dialog);
        QVERIFY(DialogText(dialog).contains("No program on this computer could open the link"));
        QVERIFY(DialogText(dialog).contains(link.toString().toHtmlEscaped()));
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        const auto copy = std::find_if(buttons.begin(), buttons.end(),
                                       [](QPushButton *b) { return b->text() == "Copy Link"; });
        QVERIFY(copy != buttons.end());
        (*copy)->click();
        // The dialog shows the address escaped for HTML, but the clipboard must get it unescaped.
        QCOMPARE(QGuiApplication::clipboard()->text(), link.toString());
    }

    // The desktop's opener is run and watched: an address it took opens quietly, an opener that
    // ends in failure (no program took the address) or is missing is a failure like no browser.
    void openerFailureIsAFailure()
    {
        QTemporaryDir bin;
        // Writes a small shell script that stores its first argument in a file named after itself
        // plus ".url" and then ends with the given code. It stands in for the desktop's opener and
        // shows which address was handed over.
        const auto opener = [&bin](const QString &name, int code) {
            QFile script(bin.filePath(name));
            script.open(QIODevice::WriteOnly);
            script.write(QString("#!/bin/sh\necho \"$1\" > \"$0.url\"\nexit %1\n").arg(code).toUtf8());
            // Must be closed before it is run: the text has to be on disk, and Linux refuses to
            // execute a file that is open for writing.
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
            return script.fileName();
        };
        DesktopOpener::Install();
        DesktopOpener::program = opener("takes", 0);
        QVERIFY(Browser::Open(QUrl("https://example.org/fine")));
        QTRY_VERIFY(QFile::exists(DesktopOpener::program + ".url"));
        DesktopOpener::program = opener("fails", 4);
        const QUrl link("https://example.org/a?b=<c>");
        // Open() reports success here although the opener fails, because the exit code comes only
        // later. The dialog therefore has to be waited for.
        QVERIFY(Browser::Open(link));
        QTRY_VERIFY(OpenDialog());
        QFile handed(DesktopOpener::program + ".url");
        QVERIFY(handed.open(QIODevice::ReadOnly));
        // The address must reach the program unchanged, with its "?" and angle brackets intact.
        QCOMPARE(QUrl(QString::fromUtf8(handed.readAll().trimmed())), link);
        QVERIFY(DialogText(OpenDialog()).contains(link.toString().toHtmlEscaped()));
        // The first address was taken, so the dialog must not name it.
        QVERIFY(!DialogText(OpenDialog()).contains("fine"));
        // Removes this dialog, so that the wait below can only be met by a new one.
        CloseDialogs();
        DesktopOpener::program = bin.filePath("missing");
        QVERIFY(Browser::Open(link));
        QTRY_VERIFY(OpenDialog());
        QVERIFY(DialogText(OpenDialog()).contains("No program on this computer could open the link"));
        CloseDialogs();
        // URL handlers and the opener's name hold for the whole process, so both are put back for
        // the tests that follow.
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
        DesktopOpener::program = "xdg-open";
    }

    void rateWarningUntilUnderstood()
    {
        CONFS->pratea = false;
        // Step 5 is normal speed and needs no warning. Step 6 (1.1x) is the first one above it.
        win->Controller()->SetRateStep(5);
        QVERIFY(!OpenDialog());
        win->Controller()->SetRateStep(6);
        WDialog *dialog = OpenDialog();
        QVERIFY(dialog);
        // Pressing the button records that the warning was understood, so step 7 (1.2x) must take
        // effect without a new dialog.
        dialog->findChild<QPushButton *>()->click();
        QVERIFY(CONFS->pratea);
        win->Controller()->SetRateStep(7);
        QCOMPARE(Part<WRate>(win)->label->text(), QString("1.2x"));
        QTRY_VERIFY(!OpenDialog());
    }

    void dialogCentredOnParent()
    {
        win->move(40, 30);
        WDialog *dialog = (new WDialog(win.get()))->Button("OK", nullptr)->Message("Centred", true);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QPoint offset = dialog->frameGeometry().center() - win->frameGeometry().center();
        // The centres are whole pixels, so each axis may be off by one through rounding.
        // manhattanLength() adds the two axes, which gives the limit of 2.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    void databaseErrorDialog()
    {
        // An error object without an error must report false and open nothing, so callers can pass
        // in the last error of any query.
        QVERIFY(!win->DbError(QSqlError()));
        QVERIFY(!OpenDialog());
        QVERIFY(win->DbError(QSqlError("disk I/O error", "", QSqlError::StatementError)));
        WDialog *dialog = OpenDialog();
        QVERIFY(dialog);
        const QString text = DialogText(dialog);
        // The 2 is the value of QSqlError::StatementError. The dialog must show both the type and
        // the driver's text.
        QVERIFY2(text.contains("Database error 2.") && text.contains("disk I/O error"),
                 qPrintable(text));
        QCOMPARE(dialog->findChild<QPushButton *>()->text(), QString("Reset the Program"));
    }

    void gatedItemOffersItsExam()
    {
        WExam exam(1, QJsonObject{{"_id", "0123456789abcdef01234567"}, {"name", "Quiz"}}, nullptr,
                   nullptr, QDir());
        WMedia video(2, QJsonObject{{"_id", "0123456789abcdef01234568"}, {"type", "vid"}},
                     nullptr, &exam, QDir());
        // The exam gates the video. Until it is passed, starting the video opens the error overlay
        // with a button for the exam, and the exam becomes the pending item while nothing is the
        // current content.
        win->Start(&video);
        QVERIFY(Part<MError>(win)->isVisible());
        QVERIFY(!Part<MError>(win)->exam->isHidden());
        QVERIFY(win->content == nullptr);
        QCOMPARE(win->pendingItem, &exam);
        QTest::mouseClick(Part<MError>(win)->exam, Qt::LeftButton);
        QCOMPARE(win->content, &exam);
        QCOMPARE(win->pendingItem, &exam);
        QVERIFY(!Part<MError>(win)->isVisible());
        win->Stop(true, false);
        // With the exam passed, the same call starts the video itself.
        exam.passed = true;
        QTemporaryDir folder;
        video.folder = QDir(folder.path());
        win->Start(&video);
        QVERIFY(!Part<MError>(win)->isVisible());
        QCOMPARE(win->content, &video);
        QCOMPARE(win->media, &video);
        win->Stop(false, false);
        QVERIFY(win->content == nullptr);
        // The exam, the video and the folder end with this function, so the decoder has to be done
        // with the start before that.
        QTRY_VERIFY(win->decoder->Starts() == 0);
    }

    void startedSetsUpTheFootBar()
    {
        const QJsonArray chapters{QJsonObject{{"name", "One"}, {"time", 0}},
                                  QJsonObject{{"name", "Two"}, {"time", 30}}};
        // The item's time is in milliseconds and the seek bar counts seconds, so 600000 becomes a
        // maximum of 600.
        WMedia video(1, QJsonObject{{"_id", "0123456789abcdef01234569"}, {"type", "vid"},
                                    {"name", "Lesson"}, {"time", 600000}, {"items", chapters}},
                     nullptr, nullptr, QDir());
        win->main->Loading(0, "");
        win->Started(video.Value(), 1280, 720);
        WFoot *foot = win->main->foot;
        QVERIFY(win->main->active);
        QVERIFY(foot->isVisible());
        QVERIFY(!Part<MLoad>(win)->isVisible());
        QCOMPARE(foot->seek->maximum(), 600);
        QCOMPARE(foot->seek->marks.size(), 2);
        // The title and the chapter name are preceded by U+200F, the right-to-left mark.
        QCOMPARE(foot->title->text(), QChar(0x200F) + QString("Lesson"));
        QCOMPARE(foot->time->format, QString("mm:ss"));
        // 150 of 600 seconds make a loaded part of 0.25.
        win->Downloading(150);
        QCOMPARE(foot->seek->loadedPart, 0.25);
        PlaybackProbe::Report(*win->Controller(), 40, false);
        QCOMPARE(foot->seek->value(), 40);
        QCOMPARE(foot->time->text(), QString("00:40/10:00"));
        QVERIFY(foot->chapterLabel->isVisible());
        QCOMPARE(foot->chapterLabel->text(), QChar(0x200F) + QString("Two"));
    }

    void engineErrorShowsOverlayAndSide()
    {
        win->SideTog();
        QVERIFY(win->side->isHidden());
        QVERIFY(Part<WLogo>(win)->isVisible()); // nothing has played yet
        // An error brings back the side panel even though the user had hidden it, and takes away
        // the logo and the foot bar. The message quotes the second argument, 5, and not the first.
        win->Error(12, 5, "");
        QVERIFY(Part<WLogo>(win)->isHidden());
        QVERIFY(!win->side->isHidden());
        QVERIFY(Part<MError>(win)->isVisible());
        QCOMPARE(Part<MError>(win)->message->text(),
                 QString("Error 5 occurred while reading the file."));
        QVERIFY(Part<WFoot>(win)->isHidden());
    }
};

// The test functions run in the order they are declared, which matters for those that rely on
// stored settings. The .moc file is included because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
