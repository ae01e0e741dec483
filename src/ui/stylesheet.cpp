#include "ui/stylesheet.h"

#include <QStringList>

// Theme colours, each inserted wherever its role occurs.
static const QString kSide = QStringLiteral("#212826");       // side panel background
static const QString kAccent = QStringLiteral("#0055d4");     // heads, selections, focus, submit
static const QString kMuted = QStringLiteral("#999");         // default text and indicator borders
static const QString kBright = QStringLiteral("#FFF");        // section and name labels
static const QString kDanger = QStringLiteral("#d90041");     // reset button and error text
static const QString kHandleFrom = QStringLiteral("#d5daf3"); // slider handle gradient start
static const QString kHandleTo = QStringLiteral("#5172d9");   // slider handle gradient end

QColor StyleColours::Side() { return QColor(kSide); }
QColor StyleColours::Accent() { return QColor(kAccent); }
QColor StyleColours::Muted() { return QColor(kMuted); }
QColor StyleColours::Bright() { return QColor(kBright); }

QString AppStyleSheet()
{
    const QStringList rules = {
        "Win {background: #000; border: 0px;}",
        "WSide {background: " + kSide + ";}",
        "#SHead {background: " + kAccent + ";}",
        "#SHead QLabel {color: #FFF; font-size: 17px; font-weight:bold;}",
        "QToolTip {font-family: qofont; font-size: 12px; background: #222; color: #FFF; padding: 2px;}",
        "QLabel, QPushButton, QCheckBox, QRadioButton {color: " + kMuted + "; font-family: qofont; font-size: 14px; padding: 0; border: none; outline: none; margin: 0;}",
        "QCheckBox::indicator {border: 2px solid " + kMuted + "; border-radius: 3px; background-color: #EEE; width: 10px; height: 10px; margin-left: 2px;}",
        "QCheckBox::indicator:checked {background-color: " + kAccent + ";}",
        "QGroupBox {border: 0; padding: 0; margin: 0;}",
        "QRadioButton::indicator {border: 2px solid " + kMuted + "; border-radius: 7px; background-color: #FFF; width: 10px; height: 10px;}",
        "QRadioButton::indicator::checked {background-color: " + kAccent + ";}",
        "QLineEdit, QTextEdit, QTimeEdit {padding: 0px; font-family: qofont; font-size: 14px; background: transparent; color: " + kMuted + "; border: 1px solid #777; border-radius: 3px;}",
        "QTimeEdit:focus, QLineEdit:focus, QTextEdit:focus {border: 1px solid " + kAccent + ";}",
        "#search QLineEdit {border-top: 0; border-right: 0; border-left: 0px; border-bottom: 1px solid #FFF; border-radius: 0; color: #FFF; padding-bottom: 5px;}",
        "#search QLineEdit::focus {border-top: 0; border-right: 0; border-left: 0px; border-bottom: 1px solid #FFF; border-radius: 0;}",
        "QComboBox {font-size: 14px; padding: 4px; border: 1px solid #999; background: #FFF; color: #444;}",
        "QComboBox:disabled {background: #CCC; color: #777;}",
        "QComboBox::drop-down {width: 28px; height: 28px; border: 0;}",
        "QComboBox::down-arrow {image: url(:/img/arrow_b.svg); width: 12px; height: 12px;}",
        "QComboBox QAbstractItemView {selection-background-color: " + kAccent + "; selection-color: #FFF; border: 1px solid #999; background: #FFF; color: #444;}",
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
        "BButton:focus {border: 2px solid " + kBright + "; border-radius: 4px;}",
        "QChartView {border: 2px solid transparent;} QChartView:focus {border: 2px solid " + kAccent + ";}",
        "QTextBrowser QScrollBar::handle {background: " + kAccent + ";}",
        "QSlider {height: 12px;}",
        "QSlider::groove:horizontal {background: #777; height: 2px;}",
        "QSlider::handle {width: 0; height: 0; margin-top: -5px; margin-bottom: -5px; border-radius: 6px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 " + kHandleFrom + ", stop:1 " + kHandleTo + ");}",
        "QSlider::handle:hover {width: 12px; height: 12px;}",
        "QDialog {background-color: #222;}",
        "QDialog > #head {padding: 7px; border-bottom: 1px solid #000; background: #222;}",
        "QDialog > #btns {background: #000; padding-top: 1px;}",
        "QDialog > #btns QPushButton {color: #FFF; padding: 7px 0 10px; background: #222;}",
        "QDialog > #btns QPushButton::disabled {color: #AAA;}",
        "QListWidget {border: none; show-decoration-selected: 0; outline: 0; font-family: qofont; font-size: 15px; color: #FFF; background: transparent;}",
        "QListWidget:item {border: none; outline: none; height: 35px; padding-left: 7px;}",
        "QListWidget:item:selected {background: " + kAccent + ";}",
        "QMenu {background-color: #222; padding: 1px;}",
        "QMenu QFrame {background-color: #222;}",
        "QMenu QLabel {color: #FFF; padding: 4px 50px 6px 5px; font-family: qofont;}",
        "QMenu QLabel:hover {background: " + kAccent + ";}",
        "QMenu::item {color: #FFF; padding: 4px 50px 6px 5px; font-family: qofont;}",
        "QMenu::item:selected {background: " + kAccent + ";}",
        "QSizeGrip {image: url(:/img/grip.svg); width: 16px; height: 16px;}",
        "MError {background: rgba(0, 0, 0, 80%);}",
        "MError #Foot {border-radius: 5px; background: #DDD;}",
        "MError #Btns {border-radius: 5px; background: #000;}",
        "MError QPushButton {padding-top: 3px; padding-bottom: 5px; background: #DDD; color: #000; font-size: 13px;}",
        "MLoad {background: rgba(0, 0, 0, 80%);}",
        "MLoad QPushButton {padding-top: 3px; padding-bottom: 5px; background: #DDD; color: #000; font-size: 13px; border-radius: 5px;}",
        "#Body {background: #000;}",
        "#submit {border-radius:5px; background: " + kAccent + ";}",
        "#submit QLabel {font-weight: bold; color: #FFF;}",
        "#reset {background: " + kDanger + "; font-weight: bold; color: #FFF; border-radius: 5px; padding-top: 3px; padding-bottom: 6px; margin-top:15px;}",
        "#error {color: " + kDanger + ";}",
        "#main QLabel {color: #FFF;}",
        "#sect {border-bottom: 1px solid #777; font-size: 16px; font-weight:bold; margin-bottom: 5px; color: " + kBright + ";}",
        "#name {font-size: 14px; color: " + kBright + ";}",
        "#time {font-size: 11px; color: " + kMuted + ";}",
        "#desc {font-size: 13px; color: " + kMuted + ";}",
        "#course #name {font-size: 14px; font-weight: bold;}",
        "#pub {font-size: 13px; font-weight:bold; color: " + kMuted + ";}",
        "#size {font-size: 13px; font-weight:bold; color: " + kMuted + ";}",
        "WSegment > #head > #name {font-size: 15px; font-weight: bold;}",
    };
    return rules.join(QLatin1Char('\n'));
}
