/*
 * Sends key, mouse and wheel events to the player window and checks who reacts: the focused
 * control, the window's key table or the open pane. Each test gets a fresh window, while the
 * application setup underneath is made once for the suite. Tests about rows load a small course
 * into the course view first. Tests about playback instead lend the window a media item from their
 * own stack and set engine and position through probes, so they must take the item back before
 * they return.
 */
#include "appboot.h"
#include "courserows.h"
#include "engineprobe.h"
#include "playbackprobe.h"

#include "base/configs.h"
#include "app/win.h"
#include "engine/engine.h"
#include "library/rowfocus.h"
#include "library/scourse.h"
#include "library/snotes.h"
#include "library/scourses.h"
#include "library/wcontent.h"
#include "library/wmedia.h"
#include "library/wseghead.h"
#include "library/wsegment.h"
#include "library/wside.h"
#include "player/keytable.h"
#include "player/mhelp.h"
#include "player/mindicator.h"
#include "player/wfoot.h"
#include "player/wgain.h"
#include "player/wmain.h"
#include "player/wrate.h"
#include "settings/ssettings.h"
#include "widgets/bbutton.h"
#include "widgets/focusframe.h"
#include "widgets/wslider.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

// The id is n in hexadecimal, padded with zeros to 24 digits: 2 gives 23 zeros and a 2. Different
// numbers therefore give different ids within a course.
static QJsonObject Row(const char *type, int n, const char *name)
{
    return {{"type", type}, {"_id", QString("%1").arg(n, 24, 16, QChar('0'))}, {"name", name},
            {"stat", 1}, {"text", "<p>page</p>"}};
}

// Sends a key press to a widget as the keyboard would; whether anyone took it.
static bool Press(QWidget *widget, int key, const QString &text = QString())
{
    // The event goes straight to the given widget, whatever has the focus, and no release follows.
    // Both conditions matter: sendEvent tells whether the event was handled, the accepted flag
    // whether the receiver kept it.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    return QApplication::sendEvent(widget, &press) && press.isAccepted();
}

// Qt Test runs init and cleanup around each data row too, so a case of the data-driven test cannot
// inherit focus or an open pane from the one before.
class TestKeys : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    // Declared after boot, so it would also be destroyed before it: the window must not outlive
    // the application setup it runs on.
    std::unique_ptr<Win> win;
    QTemporaryDir folder;

    // Gives the first descendant of that type, or null if there is none. The window owns the
    // result, so a pointer kept from one test is dangling in the next.
    template <typename T> T *Find() const { return win->findChild<T *>(); }
    WSlider *Gain() const { return Find<WGain>()->slider; }
    WSlider *Rate() const { return Find<WRate>()->slider; }

    // A course of a page, then a segment of three pages, on the course view.
    void OpenCourse()
    {
        // The segment entry has no id and is not counted as a row: Row(0) is "Welcome", and Row(1)
        // to Row(3) are the three pages inside "Part one".
        const QJsonArray data{Row("txt", 1, "Welcome"),
                              QJsonObject{{"type", "seg"}, {"name", "Part one"}, {"stat", 1}},
                              Row("txt", 2, "Reading"), Row("dls", 3, "Files"), Row("txt", 4, "Last page")};
        Find<SCourse>()->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "Keys course"}}, data,
                                  QJsonObject());
        // Begin gets the same pair of ids as the view did above, so the window and the view agree
        // on which course is open.
        win->Open()->Begin(win->Open()->Lid(), win->Open()->Cid());
    }

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }

    void init()
    {
        CONFS->pratea = true;
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        // Another suite's window on the shared display may hold the activation: the focus needs
        // this window active within the application, which is all the keys go by.
        QApplication::setActiveWindow(win.get());
    }

    void cleanup() { win.reset(); }

    // Every key of the table is taken by the window and listed in the overlay, and no other.
    void tableHandlesAndListsEveryKey()
    {
        const QVector<KeyTable::Entry> &entries = KeyTable::Entries();
        for (const KeyTable::Entry &entry : entries) {
            for (int key : entry.keys) {
                // Escape leaves full screen; out of it, it is the focused pane's.
                if (entry.action == KeyAction::LeaveFullScreen)
                    win->setWindowState(Qt::WindowFullScreen);
                // The key is sent to the window itself, so no focused control can take it first
                // and the table alone has to answer.
                QVERIFY2(Press(win.get(), key), qPrintable(KeyTable::Names(entry)));
                // One of the keys opens the overlay, and while it is open the next key would just
                // close it. It is hidden after each press so that every key is tested on its own.
                Find<MHelp>()->hide();
                // Undoes the full screen set above or switched on by the key itself, so the next
                // key starts from a normal window.
                win->setWindowState(Qt::WindowNoState);
            }
        }
        // Z is in no entry, so the window must leave it unaccepted.
        QVERIFY(!Press(win.get(), Qt::Key_Z));
        QVERIFY(Press(win.get(), Qt::Key_F1));
        MHelp *help = Find<MHelp>();
        QVERIFY(help->isVisible());
        // Each entry once, under the heading of where it acts: the keys a focused control takes
        // first (Space, the arrows, Enter...) under the first, the others under the second.
        QStringList lines;
        // Holds the grid rows of the headings. Its size while the loop runs is the number of the
        // current section, which becomes the prefix of each line.
        QList<int> sections;
        for (int row = 0; row < help->grid->rowCount(); ++row) {
            // Relies on every grid row having an item in column 0, and every row that is not a
            // heading having one in column 1 too; a gap would be a null dereference here.
            const QWidget *first = help->grid->itemAtPosition(row, 0)->widget();
            if (first->objectName() == "section") {
                sections << row;
                continue;
            }
            // Joins section, key names and description, as in "2|N|..." for a key under the second
            // heading. The text is read as a property, so the cell's widget class does not matter.
            lines << QString("%1|%2|%3").arg(sections.size())
                         .arg(first->property("text").toString(),
                              help->grid->itemAtPosition(row, 1)->widget()->property("text").toString());
        }
        // The table's entries are looked up under sections 1 and 2; lines under the third heading
        // get the prefix 3 and are not compared.
        QCOMPARE(sections.size(), 3);
        // A count of exactly one catches an entry that is missing, listed twice or placed under
        // the wrong heading.
        for (const KeyTable::Entry &entry : entries)
            QVERIFY2(lines.count(QString("%1|%2|%3").arg(KeyTable::ControlsTakeIt(entry) ? 1 : 2)
                                     .arg(KeyTable::Names(entry), KeyTable::Text(entry))) == 1,
                     qPrintable(KeyTable::Names(entry)));
        QVERIFY(lines.first().contains("Space"));
        // The loop above takes its expected section from ControlsTakeIt itself, so a wrong answer
        // there could go unnoticed. These four actions pin the answer down independently.
        for (const KeyTable::Entry &entry : entries) {
            if (entry.action == KeyAction::VolumeUp || entry.action == KeyAction::FullScreen)
                QVERIFY(KeyTable::ControlsTakeIt(entry));
            if (entry.action == KeyAction::Note || entry.action == KeyAction::Faster)
                QVERIFY(!KeyTable::ControlsTakeIt(entry));
        }
        // Keys with a name are named in the interface's language, letters by their caps.
        QTranslator farsi;
        QVERIFY(farsi.load(":/qm/Farsi.qm"));
        QCoreApplication::installTranslator(&farsi);
        QCOMPARE(KeyTable::Name(Qt::Key_Space), QString("فاصله"));
        QCOMPARE(KeyTable::Name(Qt::Key_Escape), QString("گریز (Esc)"));
        QCOMPARE(KeyTable::Name(Qt::Key_N), QString("N"));
        // Later tests compare English texts such as "Muted", so the translation must not stay
        // installed.
        QCoreApplication::removeTranslator(&farsi);
        // Any key closes it and does nothing else; so does a click.
        const int volume = Gain()->value();
        // Up normally raises the volume. With the overlay open it must be accepted, close the
        // overlay and leave the volume as it was.
        QVERIFY(Press(win.get(), Qt::Key_Up));
        QVERIFY(help->isHidden());
        QCOMPARE(Gain()->value(), volume);
        QVERIFY(Press(win.get(), Qt::Key_Question));
        QVERIFY(help->isVisible());
        QTest::mouseClick(help, Qt::LeftButton);
        QVERIFY(help->isHidden());
        // A second "?" closes it: the Shift pressed first leaves it open.
        QVERIFY(Press(win.get(), Qt::Key_Question));
        // The result is ignored on purpose: what matters is that Shift alone does not count as the
        // key that closes the overlay.
        Press(win.get(), Qt::Key_Shift);
        QVERIFY(help->isVisible());
        QVERIFY(Press(win.get(), Qt::Key_Question));
        QVERIFY(help->isHidden());
    }

    // Who takes a key: the focused control first when it takes such keys, else the window's table.
    void focusedControlOrWindowTakesTheKey_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("gain");  // volume after the key, from 50
        QTest::addColumn<int>("rate");  // rate step after the key, from 5
        QTest::addColumn<bool>("full"); // full screen after the key
        // Each row gives the state after one key, starting from volume 50, rate step 5 and a
        // normal window. The combo box with Down keeps 50 and 5 because it takes the key itself;
        // with the right bracket it lets the key through and the rate becomes 6.
        const struct {
            const char *control;
            int key;
            int gain, rate;
            bool full;
        } rows[] = {
            {"player area", Qt::Key_Up, 51, 5, false},
            {"player area", Qt::Key_Return, 50, 5, true},
            {"player area", Qt::Key_F, 50, 5, true},
            {"nothing", Qt::Key_Down, 49, 5, false},
            {"check box", Qt::Key_Up, 51, 5, false},
            {"check box", Qt::Key_Space, 50, 5, false},
            {"check box", Qt::Key_Return, 50, 5, false},
            {"check box", Qt::Key_M, 0, 5, false},
            {"check box", Qt::Key_F, 50, 5, true},
            {"combo box", Qt::Key_Down, 50, 5, false},
            {"combo box", Qt::Key_BracketRight, 50, 6, false},
            {"item row", Qt::Key_Down, 50, 5, false},
            {"item row", Qt::Key_Return, 50, 5, false},
            {"item row", Qt::Key_Space, 50, 5, false},
            {"item row", Qt::Key_Left, 50, 5, false},
            {"item row", Qt::Key_BracketLeft, 50, 4, false},
            {"search field", Qt::Key_M, 50, 5, false},
            {"search field", Qt::Key_Up, 50, 5, false},
            {"volume slider", Qt::Key_Left, 49, 5, false},
            {"volume slider", Qt::Key_BracketRight, 50, 6, false},
            {"rate slider", Qt::Key_Right, 50, 6, false},
            {"rate slider", Qt::Key_Up, 50, 6, false},
            {"rate slider", Qt::Key_M, 0, 5, false},
        };
        // The control and the key together name the case, so a failure shows at once which pair
        // broke.
        for (const auto &row : rows)
            QTest::addRow("%s, %s", row.control, qPrintable(QKeySequence(row.key).toString()))
                << row.control << row.key << row.gain << row.rate << row.full;
    }

    void focusedControlOrWindowTakesTheKey()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, gain);
        QFETCH(int, rate);
        QFETCH(bool, full);
        // The expected values in the rows are one step away from these two, so both must be set
        // before the key is sent.
        Gain()->setValue(50);
        Rate()->setValue(5);
        OpenCourse();
        auto *settings = Find<SSettings>();
        auto *courses = Find<SCourses>();
        // The entries are functions so that just the chosen case shows its pane; showing settings
        // or the courses list for the others would change what is on screen. An unknown control
        // name makes at() throw.
        const std::map<QString, std::function<QWidget *()>> place{
            {"player area", [&] { return static_cast<QWidget *>(Find<WMain>()); }},
            {"nothing", [&]() -> QWidget * { return nullptr; }},
            {"check box", [&] { settings->show(); return static_cast<QWidget *>(settings->focus); }},
            {"combo box", [&] { settings->show(); return static_cast<QWidget *>(settings->findChild<QComboBox *>()); }},
            {"item row", [&] { return static_cast<QWidget *>(Find<SCourse>()->Row(0)); }},
            {"search field", [&] { courses->show(); courses->field->show(); return static_cast<QWidget *>(courses->field); }},
            {"volume slider", [&] { return static_cast<QWidget *>(Gain()); }},
            {"rate slider", [&] { return static_cast<QWidget *>(Rate()); }},
        };
        QWidget *focus = place.at(control)();
        if (focus) {
            focus->show();
            focus->setFocus(Qt::TabFocusReason);
            // Without this check, a control that failed to take the focus could look like one that
            // passes its keys on.
            QCOMPARE(QApplication::focusWidget(), focus);
        } else {
            // With no focus widget left, the key below goes to the window directly.
            if (QApplication::focusWidget())
                QApplication::focusWidget()->clearFocus();
        }
        // Read after the focus has moved and before the key, so that a change can be put down to
        // the key alone.
        const bool checked = settings->focus->isChecked();
        const int started = win->content ? 1 : 0;
        // A full click is needed, not just a press: a check box toggles on the release of Space.
        QTest::keyClick(focus ? focus : static_cast<QWidget *>(win.get()), Qt::Key(key));
        QCOMPARE(Gain()->value(), gain);
        QCOMPARE(Rate()->value(), rate);
        QCOMPARE(win->isFullScreen(), full);
        // What the control did with the keys it took.
        if (control == "check box")
            QCOMPARE(settings->focus->isChecked(), checked != (key == Qt::Key_Space || key == Qt::Key_Return));
        if (control == "item row" && (key == Qt::Key_Return || key == Qt::Key_Space))
            QCOMPARE(win->content ? 1 : 0, started + 1);
        if (control == "search field")
            QCOMPARE(courses->field->text(), key == Qt::Key_M ? QString("m") : QString());
        win->setWindowState(Qt::WindowNoState);
        // Mute outlives the window; the next case starts unmuted.
        if (gain == 0)
            QTest::keyClick(win.get(), Qt::Key_M);
    }

    // The course view's rows: Tab reaches them, Up and Down move between them, Enter opens one.
    void rowsByKeyboard()
    {
        OpenCourse();
        SCourse *view = Find<SCourse>();
        QCOMPARE(view->Count(), 4);
        WSegHead *head = view->findChild<WSegHead *>();
        // The two bits are tested separately because a strong focus policy contains both: the
        // heading must be reachable by Tab yet not take the focus when clicked.
        QVERIFY(head->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(head->focusPolicy() & Qt::ClickFocus));
        view->Row(0)->setFocus(Qt::TabFocusReason);
        // The frame has to follow the focus from page row to segment heading, so it is checked
        // next to the focus itself.
        QCOMPARE(FocusFrame::Framed(), static_cast<QWidget *>(view->Row(0)));
        QTest::keyClick(view->Row(0), Qt::Key_Down);
        QVERIFY(head->hasFocus());
        QCOMPARE(FocusFrame::Framed(), static_cast<QWidget *>(head));
        QTest::keyClick(head, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view->Row(0)));
        QTest::keyClick(view->Row(0), Qt::Key_Down);
        // Opens the segment first, so that Down from the heading has a visible page to go to.
        QTest::keyClick(head, Qt::Key_Return);
        QVERIFY(qobject_cast<WSegment *>(head->parentWidget())->expanded);
        QTest::keyClick(head, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view->Row(1)));
        // Each key is sent to a named row, not to whatever has the focus, so the check after these
        // two covers where Up from Row(2) lands.
        QTest::keyClick(view->Row(1), Qt::Key_Down);
        QTest::keyClick(view->Row(2), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view->Row(1)));
        // On a row, End and Home move to the last and first row of the course. They mean the end
        // and start of the playing item when the window gets them.
        QTest::keyClick(view->Row(1), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view->Row(3)));
        QTest::keyClick(view->Row(3), Qt::Key_Home);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view->Row(0)));
        // Two steps lead from Row(0) to Row(1), because the segment heading lies between them.
        QTest::keyClick(view->Row(0), Qt::Key_Down);
        QTest::keyClick(head, Qt::Key_Down);
        const int volume = Gain()->value();
        QTest::keyClick(view->Row(1), Qt::Key_Enter);
        // Enter has to open the row and must not fall through to the window; the unchanged volume
        // shows no side effect there.
        QCOMPARE(win->content, view->Row(1));
        QCOMPARE(Gain()->value(), volume);
        // The number is the place among the pages and the heading does not count: "Reading" is the
        // third entry of the data but the second page.
        QCOMPARE(view->Row(1)->accessibleName(), QString("2. Reading"));
        // The other keys stay the window's.
        QTest::keyClick(view->Row(1), Qt::Key_M);
        // A muted player shows as volume 0 on the slider.
        QCOMPARE(Gain()->value(), 0);
    }

    // A row that goes while it has the focus hands it to the row after it, the last row to the one
    // before it; Escape on a pane's row goes back as its back button does.
    void removedRowHandsTheFocusOn()
    {
        QWidget list;
        auto *column = new QVBoxLayout(&list);
        QList<QWidget *> rows;
        for (int i = 0; i < 3; ++i) {
            rows << new QLabel(QString("row %1").arg(i));
            // Attached while the label still has no parent; the layout makes it a child of the
            // list on the next line.
            RowFocus::Attach(rows.last(), nullptr);
            column->addWidget(rows.last());
        }
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Focus is followed in the active window, so the list needs the activation for this half,
        // and the player window gets it back below.
        QApplication::setActiveWindow(&list);
        rows[1]->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), rows[1]);
        // The label leaves the list before it is deleted, so rows[1] now names the former third
        // row, the one after the gap. The check polls, as the focus may move after the delete has
        // returned.
        delete rows.takeAt(1);
        QTRY_COMPARE(QApplication::focusWidget(), rows[1]);
        // The last row goes this time, with nothing after it, so the focus has to fall back to
        // rows[0].
        delete rows.takeLast();
        QTRY_COMPARE(QApplication::focusWidget(), rows[0]);
        QApplication::setActiveWindow(win.get());

        OpenCourse();
        win->side->ShowNotes();
        QVERIFY(Find<SNotes>()->isVisible());
        Find<SNotes>()->back->setFocus(Qt::TabFocusReason);
        // The key goes to the back button, a focused child of the notes pane, and must bring back
        // the course view.
        QTest::keyClick(Find<SNotes>()->back, Qt::Key_Escape);
        QVERIFY(Find<SCourse>()->isVisible());
        QVERIFY(!win->isFullScreen());
    }

    void nextAndPreviousItem()
    {
        OpenCourse();
        const QList<WContent *> rows = AllRows(Find<SCourse>());
        // With nothing open there is no item to go back from, so P must not start one.
        QTest::keyClick(win.get(), Qt::Key_P);
        QVERIFY(!win->content);
        // N with nothing open starts the first page. Two more presses reach rows[2] across the
        // segment heading, and P then returns to rows[1].
        QTest::keyClick(win.get(), Qt::Key_N);
        QCOMPARE(win->content, rows[0]);
        QTest::keyClick(win.get(), Qt::Key_N);
        QTest::keyClick(win.get(), Qt::Key_N);
        QCOMPARE(win->content, rows[2]);
        QTest::keyClick(win.get(), Qt::Key_P);
        QCOMPARE(win->content, rows[1]);
        // Starts the last of the four pages directly; N has nowhere to go and must keep it open,
        // not wrap round or stop it.
        win->Start(rows[3]);
        QTest::keyClick(win.get(), Qt::Key_N);
        QCOMPARE(win->content, rows[3]);
    }

    void startAndEndOfTheItem()
    {
        WMedia item(1, QJsonObject{{"_id", "00112233445566778899aabb"}, {"type", "vid"}, {"time", 120000}},
                    nullptr, nullptr, QDir(folder.path()));
        // The window is lent a pointer to a local object. Both pointers must be cleared before the
        // function returns, or the window would keep the address of a destroyed item.
        win->content = win->media = &item;
        Decoder *decoder = win->decoder;
        EngineProbe::Open(*win->engine, 100);
        // Playback stands at 40 seconds, away from both targets, so Home and End each have to ask
        // for a real move.
        PlaybackProbe::Play(*win->Controller(), item.Value(), 40);
        QTest::keyClick(win.get(), Qt::Key_Home);
        QVERIFY(decoder->SeekPending());
        QCOMPARE(decoder->SeekTarget(), 0);
        // Takes the pending seek between keys, so that the next target read belongs to the next
        // key.
        EngineProbe::TakeSeek(*decoder);
        // The end is 5 seconds before the item's end, as far as the file is there.
        QTest::keyClick(win.get(), Qt::Key_End);
        // The item lasts 120 seconds, so its end mark is 120 - 5 = 115, but the file reaches 100
        // here and the smaller value wins.
        QCOMPARE(decoder->SeekTarget(), 100);
        EngineProbe::TakeSeek(*decoder);
        EngineProbe::Open(*win->engine, 120);
        QTest::keyClick(win.get(), Qt::Key_End);
        // With the file there up to 120 seconds, the mark itself is within reach: 115.
        QCOMPARE(decoder->SeekTarget(), 115);
        EngineProbe::Close(*win->engine);
        PlaybackProbe::Clear(*win->Controller());
        win->content = win->media = nullptr;
    }

    // Volume, mute, rate and step keys answer with their value over the picture; a step that
    // cannot move shows nothing.
    void playingKeysAnswerOverThePicture()
    {
        WMedia item(1, QJsonObject{{"_id", "00112233445566778899aabb"}, {"type", "vid"}, {"time", 120000}},
                    nullptr, nullptr, QDir(folder.path()));
        win->content = win->media = &item;
        EngineProbe::Open(*win->engine, 100);
        PlaybackProbe::Play(*win->Controller(), item.Value(), 40);
        // Fixed starting values: the texts below are worked out from volume 50 and rate 1.0x.
        win->Controller()->SetVolume(50);
        win->Controller()->SetRateStep(Playback::kNormalStep);
        auto *indicator = Find<MIndicator>();
        using Kind = MIndicator::Kind;
        // The order matters, as each case starts where the one before ended: 50 goes up to 51 and
        // back, the second M restores 50 after the mute, and the rate returns to 1.0x.
        const struct {
            int key;
            Kind kind;
            const char *text;
        } cases[] = {
            {Qt::Key_Up, Kind::Volume, "51%"},   {Qt::Key_Down, Kind::Volume, "50%"},
            {Qt::Key_M, Kind::Muted, "Muted"},   {Qt::Key_M, Kind::Volume, "50%"},
            {Qt::Key_BracketRight, Kind::Rate, "1.1x"}, {Qt::Key_BracketLeft, Kind::Rate, "1.0x"},
            {Qt::Key_Right, Kind::Forward, "10 seconds forward"},
        };
        for (const auto &c : cases) {
            // Hidden before each key, so a visible indicator must come from this key and not from
            // the last one.
            indicator->hide();
            Press(win.get(), c.key);
            QVERIFY2(indicator->isVisible(), c.text);
            QCOMPARE(indicator->Shown(), c.kind);
            QCOMPARE(indicator->Text(), QString(c.text));
        }
        // The last case left a forward seek waiting; it is taken first so that Left starts without
        // one.
        EngineProbe::TakeSeek(*win->decoder);
        QTest::keyClick(win.get(), Qt::Key_Left);
        QCOMPARE(indicator->Shown(), Kind::Back);
        // The file is there up to 100 s: a step from 95 s cannot go forward.
        EngineProbe::TakeSeek(*win->decoder);
        PlaybackProbe::Play(*win->Controller(), item.Value(), 95);
        indicator->hide();
        // A step is 10 seconds, and 95 + 10 = 105 lies beyond the 100 that are there, so the
        // indicator must stay hidden.
        QTest::keyClick(win.get(), Qt::Key_Right);
        QVERIFY(indicator->isHidden());
        EngineProbe::Close(*win->engine);
        PlaybackProbe::Clear(*win->Controller());
        win->content = win->media = nullptr;
    }

    // The rate reaches 4.0x with the mouse; both sliders take the wheel, a step a notch.
    void slidersByMouse()
    {
        auto *rateControl = Find<WRate>();
        WSlider *rate = rateControl->slider;
        Find<WFoot>()->show();
        QEvent enter(QEvent::Enter);
        // The slider appears once the pointer enters the control. The event is sent by hand so the
        // test does not depend on where the real pointer is.
        QApplication::sendEvent(rateControl, &enter);
        QTRY_VERIFY(rate->isVisible());
        // The rightmost pixel must give the highest step. Step 35 is 35 x 0.1 + 0.5 = 4.0, the
        // rate on the label.
        QTest::mouseClick(rate, Qt::LeftButton, Qt::NoModifier, QPoint(rate->width() - 1, rate->height() / 2));
        QCOMPARE(rate->value(), 35);
        QCOMPARE(rateControl->label->text(), QString("4.0x"));
        QTest::mouseClick(rate, Qt::LeftButton, Qt::NoModifier, QPoint(0, rate->height() / 2));
        QCOMPARE(rate->value(), 0);
        // Sends one wheel event with the given vertical angle, where 120 is one notch; positive
        // values turn away from the user.
        auto wheel = [](QWidget *on, int delta) {
            const QPointF at(5, 5);
            QWheelEvent event(at, on->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(on, &event);
        };
        wheel(rate, 120);
        wheel(rate, 120);
        QCOMPARE(rate->value(), 2);
        // Half a notch must not move the slider, but it has to be remembered: the second 60
        // completes 120 and takes the value from 2 to 3.
        wheel(rate, 60);
        QCOMPARE(rate->value(), 2);
        wheel(rate, 60);
        QCOMPARE(rate->value(), 3);
        WSlider *gain = Gain();
        gain->setValue(50);
        // Turning the other way lowers the value by the same single step, from 50 to 49.
        wheel(gain, -120);
        QCOMPARE(gain->value(), 49);
    }
};

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
