#include "captions/transcriptsearch.h"

#include <algorithm>

namespace {
// Letters written alike that search treats as one.
QChar sameLetter(QChar c)
{
    switch (c.unicode()) {
    case 0x064A: // Arabic yeh
    case 0x0649: // alef maksura
        return QChar(0x06CC); // Farsi yeh
    case 0x0643: // Arabic kaf
        return QChar(0x06A9); // keheh
    default:
        return c;
    }
}

bool ignored(QChar c)
{
    switch (c.unicode()) {
    case 0x200C: // zero-width non-joiner
    case 0x200D: // zero-width joiner
    case 0x0640: // tatweel
    case 0x200E: // left-to-right mark
    case 0x200F: // right-to-left mark
    case 0x061C: // Arabic letter mark
        return true;
    default:
        return c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing;
    }
}
}

QString TranscriptSearch::Fold(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString out;
    out.reserve(decomposed.size());
    bool space = true; // no space at the start
    for (QChar c : decomposed) {
        if (ignored(c))
            continue;
        if (c.isSpace()) {
            if (!space)
                out.append(QChar(' '));
            space = true;
            continue;
        }
        out.append(sameLetter(c));
        space = false;
    }
    if (out.endsWith(QChar(' ')))
        out.chop(1);
    return out;
}

TranscriptSearch::TranscriptSearch(const CaptionTrack &track)
{
    starts.reserve(track.Size());
    for (const Cue &cue : track.Cues()) {
        starts.append(folded.size());
        folded += Fold(cue.text);
        folded += QChar('\n');
    }
}

QVector<int> TranscriptSearch::Find(const QString &phrase) const
{
    return FindFolded(Fold(phrase));
}

QVector<int> TranscriptSearch::FindFolded(const QString &phrase) const
{
    QVector<int> hits;
    if (phrase.isEmpty())
        return hits;
    for (int at = folded.indexOf(phrase); at >= 0;) {
        const int cue = int(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
        hits.append(cue);
        // On from the next cue: each cue counts once.
        const int next = cue + 1 < starts.size() ? starts[cue + 1] : folded.size();
        at = folded.indexOf(phrase, next);
    }
    return hits;
}
