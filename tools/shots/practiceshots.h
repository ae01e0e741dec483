#pragma once

#include <QString>
#include <functional>

class QWidget;
class Win;

// The practice tools on the foot bar of the item playing, saved through `save` under `prefix`
// and its name: a loop's start alone on the seek slider, then the whole A-B range with skipping
// silence on and the time it saved. Both are taken off again at the end.
void PracticeShots(Win &win, const QString &prefix,
                   const std::function<void(const QString &, QWidget *)> &save);
