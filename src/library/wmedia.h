#pragma once

#include "engine/mediaitem.h"
#include "library/wcontent.h"

#include <QDir>
#include <QList>
#include <QPair>

class QMenu;

// A media row: a video ("vid") or audio ("aud") item, played by the engine. Its context menu
// queues the file for the scheduled download or deletes it.
class WMedia : public WContent
{
    Q_OBJECT

public:
    WMedia(int number, const QJsonObject &entry, WSegment *segment, WExam *gate, const QDir &folder);

    // The variant to play: the low-complexity file when preferred and present.
    bool Low(bool preferLow) const { return preferLow && sizes[1] != 0; }
    // The media file's name for a variant: hexadecimal id, "L" for the low variant, ".qiro".
    QString FileName(bool low) const;
    // The size of the file that the settings choose and how much of it is on disk.
    QString SizeState() const;
    // Builds the context menu for the file that the settings choose: its size and what is on
    // disk, then what can be done with it.
    QMenu *MakeMenu();
    // Runs the context menu at a point in screen coordinates.
    void Menu(const QPoint &globalPos);
    // Asks for the variant to be queued for the scheduled download.
    void Queue(bool low);
    // Asks before deleting the item's files.
    void AskDelete();
    // What the engine needs of the item, as a value.
    MediaItem Value() const;

    bool audio;
    qint64 sizes[2]; // byte sizes of the normal and the low-complexity file
    int cdn[2];      // content-delivery host masks of the two variants
    QString title;
    QString image;
    QStringList captions; // languages of its caption tracks
    QDir folder;
    QList<QPair<QString, int>> parts; // chapters: title and start in seconds

signals:
    // The learner asks to queue a variant's file, or to delete the item's files.
    void QueueClicked(bool low);
    void DeleteClicked();
    // The learner asks to queue the files of the row's segment, or of the whole course.
    void BatchClicked(bool course);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The tool tip: the title, the size and what is on disk.
    void ShowTip(const QPoint &globalPos);
};
