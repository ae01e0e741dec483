/*
 * Shows how much disk space each course takes and lets its files be deleted. Fill measures the
 * courses, sorts them and makes one top-level row for each; the rows below a course are added by
 * Expanded. The list of courses and the top-level rows match by index, which Expanded and Select
 * rely on, so the tree must not be reordered on its own. Each row carries the paths of its files,
 * and both the menu and the Delete key hand the row to AskDelete, which fills the tree again after
 * a deletion.
 */
#include "library/sstorage.h"

#include "base/configs.h"
#include "base/courselibrary.h"
#include "ui/stylesheet.h"
#include "ui/wdialog.h"
#include "downloads/diskroom.h"
#include "downloads/filesize.h"
#include "library/waction.h"

#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QSqlError>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Margins of the pane's content.
constexpr int kStorageMargin = 15;
// Where a row keeps the paths of its files.
constexpr int kFilesRole = Qt::UserRole;
}

SStorage::SStorage(QWidget *parent) : WPane(tr("Storage"), parent)
{
    // The label and the tree are made once, in the pane's existing content widget; Fill only
    // replaces what they show.
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kStorageMargin, kStorageMargin, kStorageMargin, kStorageMargin);
    free = new QLabel;
    free->setWordWrap(true);
    free->setTextFormat(Qt::PlainText);
    column->addWidget(free);
    tree = new QTreeWidget;
    tree->setColumnCount(3);
    tree->setHeaderLabels({tr("Course"), tr("On Disk"), tr("To Fetch")});
    // The last column would otherwise take up the spare width, which is meant for the names in the
    // first.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    tree->setAccessibleName(tr("Storage"));
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setMinimumHeight(400);
    tree->setStyleSheet(
        "QTreeWidget {background: transparent; color: #DDD; border: 1px solid #555;}"
        "QTreeWidget::item:selected {background: " + StyleColours::Accent().name() + "; color: #FFF;}"
        "QHeaderView::section {background: #333; color: #DDD; border: 0; padding: 3px;}");
    tree->installEventFilter(this);
    connect(tree, &QWidget::customContextMenuRequested, this, &SStorage::Menu);
    connect(tree, &QTreeWidget::itemExpanded, this, &SStorage::Expanded);
    column->addWidget(tree);
}

QTreeWidgetItem *SStorage::Row(const StorageFigures::Node &node, bool children)
{
    auto *row = new QTreeWidgetItem({node.name, FileSize::Text(node.onDisk), FileSize::Text(node.toFetch)});
    // The paths sit in column 0 whichever column is clicked, and Menu and AskDelete read them from
    // there.
    row->setData(0, kFilesRole, node.files);
    for (int column : {1, 2})
        row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // A row without children normally has no expand arrow, so the arrow is forced here to let the
    // learner open the course.
    if (!children) {
        // A course's rows are made when it is first expanded.
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        return row;
    }
    for (const StorageFigures::Node &child : node.children)
        row->addChild(Row(child, true));
    return row;
}

void SStorage::Expanded(QTreeWidgetItem *row)
{
    // Deeper rows give -1 here and need nothing, as Row made their children along with them. A
    // course that already has children was opened before, and adding them again would double them.
    const int at = tree->indexOfTopLevelItem(row);
    if (at < 0 || at >= courses.size() || row->childCount() > 0)
        return;
    for (const StorageFigures::Node &child : courses.at(at).children)
        row->addChild(Row(child, true));
}

void SStorage::Fill()
{
    QList<CourseLibrary::Listed> listed;
    QSqlError error;
    CourseLibrary::List(listed, &error);
    courses.clear();
    // Courses on the same volume share a key, so its free space is listed once, and the lines come
    // out in the order of the root paths.
    QMap<QString, QPair<QString, qint64>> volumes; // root path: (name, free bytes)
    for (const CourseLibrary::Listed &entry : listed) {
        QByteArray info;
        QByteArray data;
        CourseLibrary::Document(entry.lid, entry.cid, info, data);
        // A course whose details hold no name is listed by its two ids in hex, joined by a hyphen.
        QString name = QJsonDocument::fromJson(entry.info.toUtf8()).object().value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            name = entry.lid.toHex() + QLatin1Char('-') + entry.cid.toHex();
        courses.append(StorageFigures::Course(name, QDir(entry.path), QJsonDocument::fromJson(data).array(),
                                              CONFS && CONFS->vlow));
        // The same joined key is what Select compares with.
        courses.last().course = entry.lid + entry.cid;
        const DiskRoom::Room room = DiskRoom::Of(entry.path);
        if (!room.root.isEmpty())
            volumes.insert(room.root, {room.root, room.free});
    }
    // Sorting has to come before the rows are made, or a row's index would lead to another course.
    StorageFigures::Sort(courses);
    // This deletes the rows, so a row pointer taken before a Fill must not be used after it.
    tree->clear();
    QList<QTreeWidgetItem *> rows;
    for (const StorageFigures::Node &course : courses)
        rows.append(Row(course, false));
    tree->addTopLevelItems(rows);
    QStringList lines;
    for (const auto &volume : volumes)
        lines << tr("Free on %1: %2").arg(volume.first, FileSize::Text(volume.second));
    free->setText(lines.join(QLatin1Char('\n')));
}

void SStorage::Select(const QByteArray &lid, const QByteArray &cid)
{
    for (int i = 0; i < courses.size(); ++i) {
        if (courses.at(i).course != lid + cid)
            continue;
        QTreeWidgetItem *row = tree->topLevelItem(i);
        // Expanding sends itemExpanded, so Expanded adds the course's rows before the tree scrolls
        // to it.
        row->setExpanded(true);
        tree->setCurrentItem(row);
        tree->scrollToItem(row, QAbstractItemView::PositionAtTop);
        tree->setFocus();
        return;
    }
}

void SStorage::Menu(const QPoint &at)
{
    // The position is relative to the tree's viewport, not to the whole widget, which is why the
    // viewport also maps it to the screen below.
    QTreeWidgetItem *row = tree->itemAt(at);
    if (!row)
        return;
    QMenu menu;
    auto *remove = new WAction(tr("Delete Files"), &menu);
    remove->setEnabled(!row->data(0, kFilesRole).toStringList().isEmpty());
    connect(remove, &QAction::triggered, this, [this, row] { AskDelete(row); });
    menu.addAction(remove);
    menu.exec(tree->viewport()->mapToGlobal(at));
}

bool SStorage::eventFilter(QObject *watched, QEvent *event)
{
    // Delete acts on the current row, and returning true keeps the tree from handling the key as
    // well.
    if (watched == tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && tree->currentItem()) {
        AskDelete(tree->currentItem());
        return true;
    }
    return WPane::eventFilter(watched, event);
}

void SStorage::AskDelete(QTreeWidgetItem *row)
{
    const QStringList files = row->data(0, kFilesRole).toStringList();
    if (files.isEmpty())
        return;
    // The playing item's files stay: the engine has them open.
    QStringList doomed;
    // Files are matched by the start of their name: for an id of the bytes 0a 1b, a file named
    // 0a1b.mp4 is kept. With nothing playing the prefix is empty, and since every name starts with
    // an empty string, the isEmpty() test below is what lets any file be deleted.
    const QString kept = playing.isEmpty() ? QString() : QString::fromLatin1(playing.toHex());
    for (const QString &path : files)
        if (kept.isEmpty() || !QFileInfo(path).fileName().startsWith(kept))
            doomed << path;
    const QString name = row->text(0).toHtmlEscaped();
    (new WDialog(this))
        ->Button(tr("Cancel"), nullptr)
        ->Button(tr("Delete Files"), [this, doomed] {
            // The dialog's action holds the paths and not the row, so it does not depend on the
            // row still existing when the learner confirms.
            const auto remove = [doomed] {
                for (const QString &path : doomed)
                    QFile::remove(path);
            };
            // When withoutDownloads is set, it is given the removal to run. Fill follows directly,
            // so the removal has to be finished when that call returns for the new figures to show
            // it.
            if (withoutDownloads)
                withoutDownloads(remove);
            else
                remove();
            Fill();
        })
        ->Message(tr("Delete the files of %1 (%2)?").arg(name, row->text(1)), true);
}
