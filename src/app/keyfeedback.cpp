/*
 * Turns a key action into the matching notice over the picture, read from the playback state, so
 * it has to be called after the key has acted.
 */
#include "app/keyfeedback.h"

#include "player/keytable.h"
#include "player/mindicator.h"
#include "player/wmain.h"
#include "playback/playback.h"

#include <QCoreApplication>

void KeyFeedback::Show(WMain *main, const Playback &playback, KeyAction action)
{
    using Kind = MIndicator::Kind;
    switch (action) {
    case KeyAction::VolumeUp:
    case KeyAction::VolumeDown:
    case KeyAction::Mute:
        // While muted, the volume keys show the mute, not the number.
        if (playback.Muted())
            main->Indicate(Kind::Muted, QCoreApplication::translate("KeyFeedback", "Muted"));
        else
            main->Indicate(Kind::Volume, QStringLiteral("%1%").arg(playback.Volume()), playback.Volume());
        break;
    case KeyAction::Slower:
    case KeyAction::Faster:
        // A rate of 2 shows as "2.0x".
        main->Indicate(Kind::Rate, QString::number(playback.Rate(), 'f', 1) + QLatin1Char('x'));
        break;
    case KeyAction::StepBack:
    case KeyAction::StepForward:
        // The notice takes its text from the key table's entry for this action.
        for (const KeyTable::Entry &entry : KeyTable::Entries())
            if (entry.action == action)
                main->Indicate(action == KeyAction::StepBack ? Kind::Back : Kind::Forward,
                               KeyTable::Text(entry));
        break;
    default:
        break;
    }
}
