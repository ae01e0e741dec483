#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class CaptionFetch;

// The caption tracks that come with a media file the night downloader finished: the languages
// its item lists in the course document, each track not yet in the course folder fetched from
// the scheduled-download hosts. A track that cannot be had is left for the player, which asks
// the progressive hosts when the item plays. Main thread.
class NightCaptions : public QObject
{
    Q_OBJECT

public:
    explicit NightCaptions(QObject *parent = nullptr);

    // The item `mid` of course (lid, cid), whose media file was just finished in `folder`.
    void Take(const QByteArray &lid, const QByteArray &cid, const QByteArray &mid, const QString &folder);
    CaptionFetch *Fetch() const { return fetch; }

private:
    CaptionFetch *fetch;
};
