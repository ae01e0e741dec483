#pragma once

#include <QString>
#include <functional>

class QWidget;
class Win;

// The states of a course being worked through: a text page with two pictures, an audio item
// over its blurred picture, the prerequisite gate with "Go to Exam", and the two update notices
// over an open course. `folder` is a course folder to fill with pictures; `save` takes a picture.
void SessionShots(Win &win, const QString &folder,
                  const std::function<void(const QString &, QWidget *)> &save);
