/*
 * Writes a track as WebVTT text, one block per cue: a timing line with the line setting, then the
 * payload from CueText::Markup.
 */
#include "captions/captionwriter.h"

#include "captions/cuetext.h"

namespace {
QString lineSetting(const CueLine &line)
{
    switch (line.kind) {
    case CueLine::Number:
        return QStringLiteral(" line:%1").arg(qint64(line.value));
    case CueLine::Percent:
        return QStringLiteral(" line:%1%").arg(line.value);
    case CueLine::Auto:
        break;
    }
    return QString();
}
}

QString CaptionWriter::Time(qint64 ms)
{
    // 3725042 ms gives 01:02:05.042; from 100 hours on the first field grows wider.
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QChar('0'))
        .arg(ms / 60000 % 60, 2, 10, QChar('0'))
        .arg(ms / 1000 % 60, 2, 10, QChar('0'))
        .arg(ms % 1000, 3, 10, QChar('0'));
}

QByteArray CaptionWriter::WebVtt(const CaptionTrack &track)
{
    QString out = QStringLiteral("WEBVTT\n");
    for (const Cue &cue : track.Cues()) {
        // The leading line break leaves the blank line that parts this cue from the header or the
        // cue before.
        out += QChar('\n') + Time(cue.start) + QStringLiteral(" --> ") + Time(cue.end) + lineSetting(cue.line) + QChar('\n');
        out += CueText::Markup(cue) + QChar('\n');
    }
    return out.toUtf8();
}
