#pragma once

#include <QString>
#include <functional>

class QWidget;
class Win;

// Over the item playing, saved through `save` under `prefix` and its name: captions on the
// painter and on the OpenGL surface (`picture` paints a frame on the surface in use), a caption
// in Farsi over the interface's language, the transcript pane following the lesson, and the
// course view's search finding what was said.
void CaptionShots(Win &win, const QString &prefix, const std::function<void()> &picture,
                  const std::function<void(const QString &, QWidget *)> &save);
