#pragma once

#include <QString>

// A failure inside the engine thread: the error code that selects the message, a detail number
// (a QFileDevice, QAudio or FFmpeg error, or a count of megabytes) and an optional detail text.
// Thrown inside Decoder::START and caught once per item; never thrown through FFmpeg's C frames.
struct EX
{
    EX(int code = 0, int number = 0, const QString &detail = QString())
        : code(code), number(number), detail(detail)
    {
    }

    int code;
    int number;
    QString detail;
};
