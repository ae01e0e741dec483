#pragma once

#include <QString>
#include <functional>

class QWidget;
class Win;
class WMedia;

// The notes of a playing item, saved through `save` under `prefix` and its name: the ticks on the
// seek slider with one note's text on hover, the note editor open at the playing moment, and the
// notes pane of the course (one note of an item removed since, one long, one holding markup).
// `item` is the item on screen; the notes are deleted and the panes put back at the end.
void NotesShots(Win &win, WMedia &item, const QString &prefix,
                const std::function<void(const QString &, QWidget *)> &save);
