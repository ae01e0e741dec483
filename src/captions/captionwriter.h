#pragma once

#include "captions/captiontrack.h"

#include <QByteArray>

// A track as a WebVTT file (UTF-8, LF line ends, no byte-order mark): the form in which caption
// tracks are published and stored, which CaptionReader reads back to the same cues.
class CaptionWriter
{
public:
    static QByteArray WebVtt(const CaptionTrack &track);
    // "hh:mm:ss.mmm".
    static QString Time(qint64 ms);
};
