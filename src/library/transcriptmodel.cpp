/*
 * Presents a caption track as list rows, one per cue, with roles for the time, the speaker and the
 * two marks. SetTrack resets the model and clears both marks, so they have to be set again after
 * it; SetCurrent and SetHits then announce only the rows concerned, through Touch.
 */
#include "library/transcriptmodel.h"

namespace {
constexpr qint64 kMillisPerSecond = 1000;
}

TranscriptModel::TranscriptModel(QObject *parent) : QAbstractListModel(parent) {}

// Cuts off parts of a second: 65999 ms give "1:05", and 3725000 ms give "1:02:05".
QString TranscriptModel::Time(qint64 ms)
{
    const qint64 s = ms / kMillisPerSecond;
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0'));
}

void TranscriptModel::SetTrack(const CaptionTrack &value)
{
    beginResetModel();
    track = value;
    current = -1;
    hits.clear();
    endResetModel();
}

// Ignores rows outside the track, so -1, for no current line, can be passed as it is.
void TranscriptModel::Touch(int row)
{
    if (row >= 0 && row < track.Size())
        emit dataChanged(index(row), index(row));
}

void TranscriptModel::SetCurrent(int row)
{
    if (row == current)
        return;
    const int before = current;
    current = row;
    Touch(before);
    Touch(current);
}

void TranscriptModel::SetHits(const QVector<int> &rows)
{
    const QSet<int> before = hits;
    hits = QSet<int>(rows.begin(), rows.end());
    // Rows that lost their mark need repainting as much as those that gained one.
    for (int row : before + hits)
        Touch(row);
}

int TranscriptModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : track.Size();
}

QVariant TranscriptModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= track.Size())
        return QVariant();
    const Cue &cue = track.At(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cue.text;
    case Qt::AccessibleTextRole: {
        QStringList parts = { Time(cue.start), cue.speaker, cue.text };
        // A cue without a speaker is read as time and text, with no empty part between.
        parts.removeAll(QString());
        return parts.join(QStringLiteral(", "));
    }
    case TimeRole:
        return Time(cue.start);
    case SpeakerRole:
        return cue.speaker;
    case CurrentRole:
        return index.row() == current;
    case HitRole:
        return hits.contains(index.row());
    default:
        return QVariant();
    }
}
