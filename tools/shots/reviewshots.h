#pragma once

#include <QString>
#include <functional>

class QWidget;
class Win;

// The Review pane with a card's note hidden and then shown with its answers, and the Study
// pane over thirty days of study, saved through `save` under `prefix` and their names. The
// library's course, notes and study log made for them are deleted at the end.
void ReviewShots(Win &win, const QString &prefix, const std::function<void(const QString &, QWidget *)> &save);
