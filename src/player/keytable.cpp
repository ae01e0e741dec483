/*
 * Holds the window's keys as one table that serves both for acting on a key and for describing it.
 * A key event becomes an int through Code, and Find looks that int up among the entries; Name,
 * Names and Text turn the same entries into words in the interface's language. Codes in the table
 * and codes from events must be built alike, with the Alt bit joined to the key, or a lookup finds
 * nothing.
 */
#include "player/keytable.h"

#include "player/keyroute.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStringList>

const QVector<KeyTable::Entry> &KeyTable::Entries()
{
    // Built on the first call and kept. The texts are only marked for translation here and are
    // translated when Text is called. Each key code stands in one entry; were one repeated, Find
    // would stop at the first.
    static const QVector<Entry> entries{
        {{Qt::Key_Space, Qt::Key_MediaPlay, Qt::Key_MediaTogglePlayPause}, KeyAction::PlayPause,
         QT_TRANSLATE_NOOP("KeyTable", "Play or pause")},
        {{Qt::Key_Left}, KeyAction::StepBack, QT_TRANSLATE_NOOP("KeyTable", "10 seconds back")},
        {{Qt::Key_Right}, KeyAction::StepForward, QT_TRANSLATE_NOOP("KeyTable", "10 seconds forward")},
        {{Qt::Key_Home}, KeyAction::ToStart, QT_TRANSLATE_NOOP("KeyTable", "Start of the item")},
        {{Qt::Key_End}, KeyAction::ToEnd, QT_TRANSLATE_NOOP("KeyTable", "End of the item")},
        {{Qt::Key_N}, KeyAction::NextItem, QT_TRANSLATE_NOOP("KeyTable", "Next item of the course")},
        {{Qt::Key_P}, KeyAction::PreviousItem, QT_TRANSLATE_NOOP("KeyTable", "Previous item of the course")},
        {{Qt::Key_B}, KeyAction::Note, QT_TRANSLATE_NOOP("KeyTable", "Note at this moment")},
        {{Qt::Key_L}, KeyAction::Loop,
         QT_TRANSLATE_NOOP("KeyTable", "Loop: sets its start, then its end, then ends it")},
        {{Qt::Key_Period}, KeyAction::NextFrame, QT_TRANSLATE_NOOP("KeyTable", "Next frame (while paused)")},
        {{Qt::Key_Comma}, KeyAction::PreviousFrame,
         QT_TRANSLATE_NOOP("KeyTable", "Previous frame (while paused)")},
        {{Qt::Key_Up}, KeyAction::VolumeUp, QT_TRANSLATE_NOOP("KeyTable", "Volume up")},
        {{Qt::Key_Down}, KeyAction::VolumeDown, QT_TRANSLATE_NOOP("KeyTable", "Volume down")},
        {{Qt::Key_M}, KeyAction::Mute, QT_TRANSLATE_NOOP("KeyTable", "Mute or unmute")},
        {{Qt::Key_BracketLeft}, KeyAction::Slower, QT_TRANSLATE_NOOP("KeyTable", "Slower")},
        {{Qt::Key_BracketRight}, KeyAction::Faster, QT_TRANSLATE_NOOP("KeyTable", "Faster")},
        {{Qt::Key_Return, Qt::Key_Enter, Qt::Key_F}, KeyAction::FullScreen,
         QT_TRANSLATE_NOOP("KeyTable", "Full screen on or off")},
        {{Qt::Key_Escape}, KeyAction::LeaveFullScreen, QT_TRANSLATE_NOOP("KeyTable", "Leave full screen")},
        {{Qt::Key_C}, KeyAction::Captions, QT_TRANSLATE_NOOP("KeyTable", "Captions on or off")},
        {{Qt::ALT | Qt::Key_Left}, KeyAction::PreviousCue, QT_TRANSLATE_NOOP("KeyTable", "Previous caption")},
        {{Qt::ALT | Qt::Key_Right}, KeyAction::NextCue, QT_TRANSLATE_NOOP("KeyTable", "Next caption")},
        {{Qt::Key_Question, Qt::Key_F1}, KeyAction::Help, QT_TRANSLATE_NOOP("KeyTable", "These keys")},
    };
    return entries;
}

int KeyTable::Code(const QKeyEvent &event)
{
    // Only Alt becomes part of the code. Shift is left out because a sign such as the question
    // mark may need it to be typed. Ctrl is dropped too, so Ctrl+C and C give the same code, and a
    // caller that must tell them apart has to look at the event's modifiers. Alt+N matches no
    // entry, since the table has N without the Alt bit.
    return event.key() | ((event.modifiers() & Qt::AltModifier) ? int(Qt::ALT) : 0);
}

// When no entry has the key, `action` is left as it was, so use it only after a true result.
bool KeyTable::Find(int key, KeyAction &action)
{
    for (const Entry &entry : Entries()) {
        if (entry.keys.contains(key)) {
            action = entry.action;
            return true;
        }
    }
    return false;
}

// Keys named by a word, in the interface's language; the others (letters, signs, F1) by what
// their cap shows.
static const struct {
    // Compared whole, Alt bit included, so Left and Alt+Left need a row each.
    int key;
    const char *name; // translation key, context "KeyTable"
} kNamed[] = {
    {Qt::Key_Space, QT_TRANSLATE_NOOP("KeyTable", "Space")},
    {Qt::Key_Left, QT_TRANSLATE_NOOP("KeyTable", "Left")},
    {Qt::ALT | Qt::Key_Left, QT_TRANSLATE_NOOP("KeyTable", "Alt+Left")},
    {Qt::ALT | Qt::Key_Right, QT_TRANSLATE_NOOP("KeyTable", "Alt+Right")},
    {Qt::Key_Right, QT_TRANSLATE_NOOP("KeyTable", "Right")},
    {Qt::Key_Up, QT_TRANSLATE_NOOP("KeyTable", "Up")},
    {Qt::Key_Down, QT_TRANSLATE_NOOP("KeyTable", "Down")},
    {Qt::Key_Home, QT_TRANSLATE_NOOP("KeyTable", "Home")},
    {Qt::Key_End, QT_TRANSLATE_NOOP("KeyTable", "End")},
    {Qt::Key_Escape, QT_TRANSLATE_NOOP("KeyTable", "Esc")},
    {Qt::Key_Return, QT_TRANSLATE_NOOP("KeyTable", "Enter")},
    {Qt::Key_Enter, QT_TRANSLATE_NOOP("KeyTable", "Keypad Enter")},
    {Qt::Key_MediaPlay, QT_TRANSLATE_NOOP("KeyTable", "Media Play")},
    {Qt::Key_MediaTogglePlayPause, QT_TRANSLATE_NOOP("KeyTable", "Media Play/Pause")},
};

QString KeyTable::Name(int key)
{
    for (const auto &named : kNamed)
        if (named.key == key)
            return QCoreApplication::translate("KeyTable", named.name);
    // Reached by keys without a row above: Key_N gives "N" and Key_F1 gives "F1".
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

QString KeyTable::Names(const Entry &entry)
{
    QStringList names;
    // Names keep the entry's order, so the first key listed there is the first one shown: Space,
    // then the two media keys.
    for (int key : entry.keys)
        names << Name(key);
    return names.join(QCoreApplication::translate("KeyTable", ", ", "between the names of keys that do the same"));
}

QString KeyTable::Text(const Entry &entry)
{
    return QCoreApplication::translate("KeyTable", entry.text);
}

bool KeyTable::ControlsTakeIt(const Entry &entry)
{
    // One key that one kind takes is enough: full screen gives true through Enter on a row,
    // although no control here takes F. Left gives true through the slider, while Alt+Left gives
    // false, as its code with the Alt bit equals none of the plain keys in KeyRoute. Typing is not
    // asked because it takes every key and would make each entry true; Other is not needed because
    // it takes the same keys as Button.
    for (int key : entry.keys)
        for (KeyRoute::Control kind : {KeyRoute::Control::Row, KeyRoute::Control::Button, KeyRoute::Control::List,
                                       KeyRoute::Control::Slider, KeyRoute::Control::Choice})
            if (KeyRoute::Takes(kind, key))
                return true;
    return false;
}
