#pragma once

#include "library/storagefigures.h"
#include "panes/wpane.h"

#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The side panel's "Storage" pane: every course, the largest on disk first, with its bytes on
// disk and still to fetch, expanding to its segments and items (a tree the keyboard walks), and
// the free space of each storage folder's file system. Delete (the key, or the row's menu)
// removes the files of the course, segment or item under the cursor, never those of the item
// that plays, through `withoutDownloads` so that the night downloader lets go first; the
// figures are read again at once. Built from the documents and the files they name (Fill).
class SStorage : public WPane
{
    Q_OBJECT

public:
    explicit SStorage(QWidget *parent = nullptr);

    // Reads every course's figures and shows them.
    void Fill();
    // Makes a course's row the current one, expanded and scrolled to the top, with the focus.
    void Select(const QByteArray &lid, const QByteArray &cid);
    // Asks, then deletes the files under a row of the tree.
    void AskDelete(QTreeWidgetItem *row);

    // Runs a change to media files while the night downloader holds none (set by the side panel).
    std::function<void(const std::function<void()> &)> withoutDownloads;
    // The media item that plays (set by the side panel): its files are never deleted here.
    QByteArray playing;

    QLabel *free;
    QTreeWidget *tree;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A row of the tree, with its children's rows when `children`.
    QTreeWidgetItem *Row(const StorageFigures::Node &node, bool children);
    void Expanded(QTreeWidgetItem *row);
    void Menu(const QPoint &at);

    QList<StorageFigures::Node> courses;
};
