#pragma once

#include <QList>
#include <QString>
#include <QVector>

class QKeyEvent;

// What a key of the window does.
enum class KeyAction {
    LeaveFullScreen,
    FullScreen,
    StepBack,
    StepForward,
    ToStart,
    ToEnd,
    VolumeUp,
    VolumeDown,
    Mute,
    PlayPause,
    Slower,
    Faster,
    NextItem,
    PreviousItem,
    Note,
    Loop,
    NextFrame,
    PreviousFrame,
    Captions,
    PreviousCue,
    NextCue,
    Help,
};

// The keys of the window, in the order the help overlay lists them: the one table that the
// window's key handling and the help overlay both read.
class KeyTable
{
public:
    struct Entry
    {
        QList<int> keys; // Qt key codes
        KeyAction action;
        const char *text; // translation key, context "KeyTable"
    };

    static const QVector<Entry> &Entries();
    // The action of a key; false when the window does not handle it.
    static bool Find(int key, KeyAction &action);
    // The code the table knows a key event by: its key, with Alt where Alt was held.
    static int Code(const QKeyEvent &event);
    // A key's name in the interface's language.
    static QString Name(int key);
    // The entry's keys, named so.
    static QString Names(const Entry &entry);
    // What the entry does, in the interface's language.
    static QString Text(const Entry &entry);
    // Whether a focused control (a row, a button, a list, a slider) takes one of the entry's keys
    // first: the entry then acts on the player area, or where the focus takes no such key.
    static bool ControlsTakeIt(const Entry &entry);
};
