#include "player/keytable.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QStringList>

const QVector<KeyTable::Entry> &KeyTable::Entries()
{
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
        {{Qt::Key_Question, Qt::Key_F1}, KeyAction::Help, QT_TRANSLATE_NOOP("KeyTable", "These keys")},
    };
    return entries;
}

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

QString KeyTable::Names(const Entry &entry)
{
    QStringList names;
    for (int key : entry.keys)
        names << QKeySequence(key).toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}

QString KeyTable::Text(const Entry &entry)
{
    return QCoreApplication::translate("KeyTable", entry.text);
}
