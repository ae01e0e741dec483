/*
 * Decides whether a key belongs to the focused widget or to the window. KindOf sorts the widget
 * into one kind, Takes says which keys that kind keeps, and ForWindow joins the two and negates
 * the answer. No state is kept, so the answer depends only on the arguments and on what the
 * widgets are at that moment.
 */
#include "player/keyroute.h"

#include "library/rowfocus.h"
#include "player/wmain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool Editable(const QWidget *focus)
{
    if (auto *line = qobject_cast<const QLineEdit *>(focus))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(focus))
        return !text->isReadOnly();
    if (auto *text = qobject_cast<const QPlainTextEdit *>(focus))
        return !text->isReadOnly();
    // A spin box counts as editable even when it is read-only, unlike the text fields above.
    return qobject_cast<const QAbstractSpinBox *>(focus);
}

bool Among(int key, std::initializer_list<int> keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// Keys every focused control takes: moving the focus and opening its menu.
bool FocusKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Only F10 looks at the modifiers; Tab and Menu count with whichever are held.
    return Among(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Menu}) ||
           (key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier));
}

bool UseKey(int key) { return Among(key, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}); }

bool ListKey(int key)
{
    return Among(key, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown});
}
}

KeyRoute::Control KeyRoute::KindOf(const QWidget *focus, const WMain *main)
{
    if (!focus || focus->isWindow())
        return Control::Nothing;
    // Comes before the tests by class, so a button or list inside the exam page still keeps every
    // key.
    if (Editable(focus) || (main && main->InExam(focus)))
        return Control::Typing;
    if (RowFocus::Is(focus))
        return Control::Row;
    if (qobject_cast<const QAbstractButton *>(focus))
        return Control::Button;
    if (qobject_cast<const QAbstractSlider *>(focus))
        return Control::Slider;
    if (qobject_cast<const QComboBox *>(focus))
        return Control::Choice;
    if (qobject_cast<const QAbstractItemView *>(focus) || qobject_cast<const QGraphicsView *>(focus))
        return Control::List;
    // Comes after the control tests, so a button or slider inside the player area keeps its own
    // kind. The equality test is needed because isAncestorOf is false for the widget itself.
    if (main && (focus == main || main->isAncestorOf(focus)))
        return Control::PlayerArea;
    return Control::Other;
}

bool KeyRoute::Takes(Control kind, int key, Qt::KeyboardModifiers modifiers)
{
    switch (kind) {
    case Control::Nothing:
    case Control::PlayerArea:
        return false;
    case Control::Typing:
        return true;
    case Control::Row:
    case Control::List:
        // Left and Right are not among these, so with a list focused they go to the window.
        return FocusKey(key, modifiers) || UseKey(key) || ListKey(key);
    case Control::Button:
    case Control::Other:
        return FocusKey(key, modifiers) || UseKey(key);
    case Control::Slider:
        // Space and Enter are left out, so they reach the window's table while a slider has the
        // focus.
        return FocusKey(key, modifiers) || ListKey(key) || Among(key, {Qt::Key_Left, Qt::Key_Right});
    case Control::Choice:
        return FocusKey(key, modifiers) || UseKey(key) || ListKey(key) || key == Qt::Key_F4;
    }
    return false;
}

bool KeyRoute::ForWindow(const QWidget *focus, const WMain *main, int key, Qt::KeyboardModifiers modifiers)
{
    return !Takes(KindOf(focus, main), key, modifiers);
}
