#pragma once

#include "library/wcontent.h"

#include <QDir>
#include <QList>
#include <QPair>

class SCourse;

// A media row: a video ("vid") or audio ("aud") item, played by the engine.
class WMedia : public WContent
{
    Q_OBJECT

public:
    WMedia(int number, const QJsonObject &entry, WSegment *segment, WExam *gate, SCourse *pane,
           const QDir &folder);

    // The variant to play: the low-complexity file when preferred and present.
    bool Low(bool preferLow) const { return preferLow && sizes[1] != 0; }
    // The media file's name for a variant: hexadecimal id, "L" for the low variant, ".qiro".
    QString FileName(bool low) const;

    bool audio;
    qint64 sizes[2]; // byte sizes of the normal and the low-complexity file
    int cdn[2];      // content-delivery host masks of the two variants
    QString title;
    QString image;
    SCourse *pane;
    QDir folder;
    QList<QPair<QString, int>> parts; // chapters: title and start in seconds
};
