#pragma once

#include <QString>
#include <functional>

class QWidget;
class Win;

// Over the item playing, saved through `save` under `prefix` and its name: the answers of the
// volume, rate and step keys, and the countdown to the next item at the item's end.
void PlayingShots(Win &win, const QString &prefix,
                  const std::function<void(const QString &, QWidget *)> &save);
