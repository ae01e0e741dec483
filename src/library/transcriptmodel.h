#pragma once

#include "captions/captiontrack.h"

#include <QAbstractListModel>
#include <QSet>

// A track's cues as the rows of the transcript: the time, the speaker and the text of each, which
// row is the current line and which rows hold a search hit.
class TranscriptModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { TimeRole = Qt::UserRole + 1, SpeakerRole, CurrentRole, HitRole };

    explicit TranscriptModel(QObject *parent = nullptr);

    void SetTrack(const CaptionTrack &track);
    const CaptionTrack &Track() const { return track; }
    void SetCurrent(int row);
    int Current() const { return current; }
    void SetHits(const QVector<int> &rows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // "m:ss", or "h:mm:ss" from an hour on.
    static QString Time(qint64 ms);

private:
    void Touch(int row);

    CaptionTrack track;
    int current = -1;
    QSet<int> hits;
};
