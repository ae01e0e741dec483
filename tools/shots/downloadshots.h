#pragma once

#include <QString>
#include <functional>

class QWidget;
class Win;

// The download list and the settings pane, each state saved through `save` under `prefix` and
// its name: the list while scheduled downloading is off, empty, and with rows downloading,
// failed (once more with the error's tool tip) and waiting; the settings pane at its top and
// scrolled to its end. The list is left empty and off again.
void DownloadShots(Win &win, const QString &prefix, const std::function<void(const QString &, QWidget *)> &save);
