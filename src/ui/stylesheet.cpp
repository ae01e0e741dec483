/*
 * Holds the colours of the interface in one place and hands them out in three ways: as QColor for
 * code that paints, as text inside the application's style sheet, and as a table of the pairs that
 * meet on screen with the contrast each needs. Contrast works out the ratio of two colours from
 * their luminance, so the table can be measured against it. A change of a constant reaches all
 * three, and the ratios of its pairs have to be worked out again.
 */
#include "ui/stylesheet.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

// Theme colours, each inserted wherever its role occurs.
static const char kSide[] = "#212826";       // side panel background
// Heads, selections, the submit button and every focus frame: white text on it keeps 4.5:1 and,
// as a frame, it keeps 3:1 on the side panel, the dialogs, the player's black and white pages.
static const char kAccent[] = "#2f6ee6";
// Reaches about 5.3:1 on the side panel, 5.6:1 in dialogs and 7.4:1 on black, so the side panel
// sets the limit for a darker grey.
static const char kMuted[] = "#999";         // default text and indicator borders
static const char kBright[] = "#FFF";        // section and name labels
// White on it comes to about 5.2:1.
static const char kDanger[] = "#d90041";     // reset button, under white text
// A lighter red of its own, because kDanger reaches just about 2.9:1 as text on the side panel;
// this one reaches about 5:1.
static const char kDangerText[] = "#ff5c77"; // error text on the dark panes
// The gradient runs from the handle's top left corner to its bottom right.
static const char kHandleFrom[] = "#d5daf3"; // slider handle gradient start
static const char kHandleTo[] = "#5172d9";   // slider handle gradient end
static const char kDialog[] = "#222";        // dialogs, menus and tool tips
static const char kBlack[] = "#000";         // the player area
// The same white as kBright in another role: this one lies behind dark text, that one is text on
// dark, so either can change alone.
static const char kPage[] = "#FFF";          // pages and the exam page
static const char kPageText[] = "#333";      // questions on the exam page
static const char kOptionText[] = "#555";    // options on the exam page
static const char kRight[] = "#067a5a";      // the right answer after an attempt
// The short form doubles each digit: #B05 is #BB0055.
static const char kWrong[] = "#B05";         // a wrong answer and exam errors
// White on it gives about 4.52:1, just over the 4.5 that the row's texts need, so there is next to
// no room for a lighter shade.
static const char kCurrent[] = "#0d8484";    // the current row of a course
static const char kProgress[] = "#2fb5a8";   // a course's progress line
static const char kDue[] = "#ffb347";        // review cards due
static const char kSaved[] = "#4d8dff";      // time saved by skipping silence
static const char kCombo[] = "#444";         // combo box text on white
// About 4.6:1 on the grey below, so the text stays readable though the box is off.
static const char kComboOff[] = "#555";      // a disabled combo box's text
static const char kComboOffBack[] = "#CCC";  // a disabled combo box

// These build their colour from the constants at each call, so painted parts and the style sheet
// cannot drift apart.
QColor StyleColours::Side() { return QColor(kSide); }
QColor StyleColours::Accent() { return QColor(kAccent); }
QColor StyleColours::Muted() { return QColor(kMuted); }
QColor StyleColours::Bright() { return QColor(kBright); }
QColor StyleColours::DangerText() { return QColor(kDangerText); }
QColor StyleColours::Current() { return QColor(kCurrent); }
QColor StyleColours::Progress() { return QColor(kProgress); }
QColor StyleColours::Due() { return QColor(kDue); }
QColor StyleColours::Saved() { return QColor(kSaved); }
QColor StyleColours::Right() { return QColor(kRight); }
QColor StyleColours::Wrong() { return QColor(kWrong); }

// Text needs 4.5:1, large text (18.66 px bold, 24 px) and what is not text (icons, frames,
// indicator borders) 3:1.
static constexpr double kText = 4.5;
// The two limits together hold the accent in a narrow band. Its luminance is about 0.175; white
// text allows at most 0.183 (1.05 / 4.5 - 0.05), and a 3:1 frame on the side panel asks for at
// least 0.159 (3 * 0.0698 - 0.05).
static constexpr double kGraphic = 3.0;

// Each entry gives the place, the colour in front, the colour behind and the least ratio. A new
// combination of colours on screen needs its own entry, as nothing derives them from the style
// sheet.
const QVector<StyleColours::Pair> &StyleColours::Pairs()
{
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const QVector<Pair> pairs{
        {"labels and buttons on the side panel", QColor(kMuted), QColor(kSide), kText},
        {"labels and buttons on the player area", QColor(kMuted), QColor(kBlack), kText},
        {"labels and buttons in dialogs and menus", QColor(kMuted), QColor(kDialog), kText},
        {"names and headings on the side panel", QColor(kBright), QColor(kSide), kText},
        {"pane heads", QColor(kBright), QColor(kAccent), kText},
        {"selected list and menu items", QColor(kBright), QColor(kAccent), kText},
        {"menu items and tool tips", QColor(kBright), QColor(kDialog), kText},
        {"the reset button", QColor(kBright), QColor(kDanger), kText},
        {"error text on the side panel", QColor(kDangerText), QColor(kSide), kText},
        {"error text in dialogs", QColor(kDangerText), QColor(kDialog), kText},
        {"the current row's texts", QColor(kBright), QColor(kCurrent), kText},
        {"a course's progress", QColor(kProgress), QColor(kSide), kText},
        {"review cards due", QColor(kDue), QColor(kSide), kText},
        {"time saved on the foot bar", QColor(kSaved), QColor(kBlack), kText},
        {"combo boxes", QColor(kCombo), QColor(kPage), kText},
        {"disabled combo boxes", QColor(kComboOff), QColor(kComboOffBack), kText},
        {"exam questions", QColor(kPageText), QColor(kPage), kText},
        {"exam options", QColor(kOptionText), QColor(kPage), kText},
        {"the right answer", QColor(kRight), QColor(kPage), kText},
        {"a wrong answer and exam errors", QColor(kWrong), QColor(kPage), kText},
        {"check box and radio borders on the side panel", QColor(kMuted), QColor(kSide), kGraphic},
        {"checked indicators", QColor(kAccent), QColor(kPage), kGraphic},
        {"focus frame on the side panel", QColor(kAccent), QColor(kSide), kGraphic},
        {"focus frame on the player area", QColor(kAccent), QColor(kBlack), kGraphic},
        {"focus frame in dialogs and menus", QColor(kAccent), QColor(kDialog), kGraphic},
        {"focus frame on pages and the exam page", QColor(kAccent), QColor(kPage), kGraphic},
        {"the played part of the seek bar", QColor(kAccent), QColor(kBlack), kGraphic},
    };
    return pairs;
}

// WCAG 2.1 relative luminance of an sRGB colour.
static double Luminance(const QColor &colour)
{
    // Undoes the sRGB curve for a channel from 0 to 1, with a straight line near black: 0x06 is
    // 0.0235 and gives 0.0018, while 0x99 is 0.6 and gives about 0.319.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so black gives 0 and white 1, with green counting most.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double StyleColours::Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours give 1, and the 0.05 keeps the divisor above
    // zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Selectors match class names and object names at run time, so renaming a class or an object name,
// such as the "sect" and "reset" that SSettings sets, drops its style without an error. An object
// name outweighs a class: #reset keeps its white bold text against the QPushButton rule.
QString AppStyleSheet()
{
    // The constants are wrapped in QString because two character arrays cannot be added. Some
    // sizes depend on each other: a radio indicator of 10 px with 2 px borders is 14 px wide, so
    // radius 7 makes it round, and the slider handle's 12 px on hover are the 2 px groove and 5 px
    // beyond each edge.
    const QStringList rules = {
        "Win {background: #000; border: 0px;}",
        "WSide {background: " + QString(kSide) + ";}",
        "#SHead {background: " + QString(kAccent) + ";}",
        "#SHead QLabel {color: #FFF; font-size: 17px; font-weight:bold;}",
        "QToolTip {font-family: qofont; font-size: 12px; background: " + QString(kDialog) + "; color: #FFF; padding: 2px;}",
        "QLabel, QPushButton, QCheckBox, QRadioButton {color: " + QString(kMuted) + "; font-family: qofont; font-size: 14px; padding: 0; border: none; outline: none; margin: 0;}",
        "QCheckBox::indicator {border: 2px solid " + QString(kMuted) + "; border-radius: 3px; background-color: #EEE; width: 10px; height: 10px; margin-left: 2px;}",
        "QCheckBox::indicator:checked {background-color: " + QString(kAccent) + ";}",
        "QGroupBox {border: 0; padding: 0; margin: 0;}",
        "QRadioButton::indicator {border: 2px solid " + QString(kMuted) + "; border-radius: 7px; background-color: #FFF; width: 10px; height: 10px;}",
        "QRadioButton::indicator::checked {background-color: " + QString(kAccent) + ";}",
        "QLineEdit, QTextEdit, QTimeEdit {padding: 0px; font-family: qofont; font-size: 14px; background: transparent; color: " + QString(kMuted) + "; border: 1px solid #777; border-radius: 3px;}",
        "QTimeEdit:focus, QLineEdit:focus, QTextEdit:focus {border: 1px solid " + QString(kAccent) + ";}",
        "#search QLineEdit {border-top: 0; border-right: 0; border-left: 0px; border-bottom: 1px solid #FFF; border-radius: 0; color: #FFF; padding-bottom: 5px;}",
        "#search QLineEdit::focus {border-top: 0; border-right: 0; border-left: 0px; border-bottom: 1px solid #FFF; border-radius: 0;}",
        "QComboBox {font-size: 14px; padding: 4px; border: 1px solid #999; background: " + QString(kPage) + "; color: " + QString(kCombo) + ";}",
        "QComboBox:disabled {background: " + QString(kComboOffBack) + "; color: " + QString(kComboOff) + ";}",
        "QComboBox::drop-down {width: 28px; height: 28px; border: 0;}",
        "QComboBox::down-arrow {image: url(:/img/arrow_b.svg); width: 12px; height: 12px;}",
        "QComboBox QAbstractItemView {selection-background-color: " + QString(kAccent) + "; selection-color: #FFF; border: 1px solid #999; background: #FFF; color: #444;}",
        "QComboBox QAbstractItemView QScrollBar {background: #FFF;}",
        "QComboBox QAbstractItemView QScrollBar::handle {background: #888;}",
        "QScrollArea {background: transparent;}",
        "QScrollArea > QWidget > QWidget {background: transparent;}",
        "QScrollBar:horizontal {height: 2px; margin: 0;}",
        "QScrollBar:vertical {width: 2px; margin: 0;}",
        "QScrollBar::handle {background: #777;}",
        "QScrollBar::add-line, QScrollBar::sub-line {border: 0; height: 0;}",
        "QScrollBar::up-arrow, QScrollBar::down-arrow {border: 0; width: 0; height: 0;}",
        "QScrollBar::add-page, QScrollBar::sub-page {background: none;}",
        "QTextBrowser {background: #FFF; color: #000; border: 0; padding-top: 10px;}",
        "QTextBrowser:focus {border: 0;}",
        "QTextBrowser QScrollBar::handle {background: " + QString(kAccent) + ";}",
        "QSlider {height: 12px;}",
        "QSlider::groove:horizontal {background: #777; height: 2px;}",
        "QSlider::handle {width: 0; height: 0; margin-top: -5px; margin-bottom: -5px; border-radius: 6px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 " + QString(kHandleFrom) + ", stop:1 " + QString(kHandleTo) + ");}",
        "QSlider::handle:hover {width: 12px; height: 12px;}",
        "QDialog {background-color: " + QString(kDialog) + ";}",
        "QDialog > #head {padding: 7px; border-bottom: 1px solid #000; background: #222;}",
        "QDialog > #btns {background: #000; padding-top: 1px;}",
        "QDialog > #btns QPushButton {color: #FFF; padding: 7px 0 10px; background: #222;}",
        "QDialog > #btns QPushButton::disabled {color: #AAA;}",
        "QListWidget {border: none; show-decoration-selected: 0; outline: 0; font-family: qofont; font-size: 15px; color: #FFF; background: transparent;}",
        "QListWidget:item {border: none; outline: none; height: 35px; padding-left: 7px;}",
        "QListWidget:item:selected {background: " + QString(kAccent) + ";}",
        "QMenu {background-color: " + QString(kDialog) + "; padding: 1px;}",
        "QMenu QFrame {background-color: #222;}",
        "QMenu QLabel {color: #FFF; padding: 4px 50px 6px 5px; font-family: qofont;}",
        "QMenu QLabel:hover {background: " + QString(kAccent) + ";}",
        "QMenu::item {color: #FFF; padding: 4px 50px 6px 5px; font-family: qofont;}",
        "QMenu::item:selected {background: " + QString(kAccent) + ";}",
        "QSizeGrip {image: url(:/img/grip.svg); width: 16px; height: 16px;}",
        "MError {background: rgba(0, 0, 0, 80%);}",
        "MError #Foot {border-radius: 5px; background: #DDD;}",
        "MError #Btns {border-radius: 5px; background: #000;}",
        "MError QPushButton {padding-top: 3px; padding-bottom: 5px; background: #DDD; color: #000; font-size: 13px;}",
        "MLoad {background: rgba(0, 0, 0, 80%);}",
        "MLoad QPushButton {padding-top: 3px; padding-bottom: 5px; background: #DDD; color: #000; font-size: 13px; border-radius: 5px;}",
        "#Body {background: #000;}",
        "#submit {border-radius:5px; background: " + QString(kAccent) + ";}",
        "#submit QLabel {font-weight: bold; color: #FFF;}",
        "#reset {background: " + QString(kDanger) + "; font-weight: bold; color: #FFF; border-radius: 5px; padding-top: 3px; padding-bottom: 6px; margin-top:15px;}",
        "#error, #reason {color: " + QString(kDangerText) + ";}",
        "#main QLabel {color: #FFF;}",
        "#sect {border-bottom: 1px solid #777; font-size: 16px; font-weight:bold; margin-bottom: 5px; color: " + QString(kBright) + ";}",
        "#name {font-size: 14px; color: " + QString(kBright) + ";}",
        "#time {font-size: 11px; color: " + QString(kMuted) + ";}",
        "#desc {font-size: 13px; color: " + QString(kMuted) + ";}",
        "#course #name {font-size: 14px; font-weight: bold;}",
        "#pub {font-size: 13px; font-weight:bold; color: " + QString(kMuted) + ";}",
        "#size {font-size: 13px; font-weight:bold; color: " + QString(kMuted) + ";}",
        "WSegment > #head > #name {font-size: 15px; font-weight: bold;}",
    };
    // Where two rules weigh the same the later one wins, so the order of the list is part of the
    // result.
    return rules.join(QLatin1Char('\n'));
}
