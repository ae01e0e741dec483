#pragma once

#include <QString>
#include <functional>

class QWidget;
class Win;

// The exam runner's states, each saved through `save` under its name after `prefix`, for an
// exam of an English course ("exam-en-") and one of a Farsi course ("exam-fa-") in the
// window's present language: ready with every feature, running with the timer, passed with the
// correct options green, failed and waiting, and the online check that could not reach the
// server.
void ExamShots(Win &win, const QString &prefix, const std::function<void(const QString &, QWidget *)> &save);
