/*
 * Turns one media entry of the course document into a row, and the learner's clicks, keys and
 * holds on it into signals. The row never queues or deletes a file itself: that is left to whoever
 * is connected. The tool tip and the menu look at the disk each time they are asked for, so both
 * follow a running download. Pairs such as the sizes and hosts hold the normal variant at index 0
 * and the low one at index 1.
 */
#include "library/wmedia.h"

#include "base/configs.h"
#include "base/shorttitle.h"
#include "captions/captionfile.h"
#include "downloads/filesize.h"
#include "ui/wdialog.h"
#include "library/waction.h"

#include <QFileInfo>
#include <QGestureEvent>
#include <QJsonArray>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTapAndHoldGesture>
#include <QToolTip>

// The base class gets the "data" subfolder, while the member keeps the course folder itself, where
// the media files are looked up.
WMedia::WMedia(int number, const QJsonObject &entry, WSegment *segment, WExam *gate, const QDir &folder)
    : WContent(number, entry, segment, gate, MEDIA, folder.filePath(QStringLiteral("data"))),
      audio(entry.value(QStringLiteral("type")).toString() == QLatin1String("aud")),
      title(entry.value(QStringLiteral("name")).toString()),
      image(entry.value(QStringLiteral("img")).toString()),
      captions(CaptionFile::Languages(entry.value(CaptionFile::kField))),
      folder(folder)
{
    const QJsonArray size = entry.value(QStringLiteral("size")).toArray();
    const QJsonArray hosts = entry.value(QStringLiteral("cdn")).toArray();
    // A missing array or element reads as 0, and a low size of 0 means there is no low file. With
    // "size" holding just 5000000, sizes becomes {5000000, 0} and Low(true) answers false, so the
    // normal file is used whatever the settings prefer.
    for (int i = 0; i < 2; ++i) {
        sizes[i] = qint64(size.at(i).toDouble());
        cdn[i] = hosts.at(i).toInt();
    }
    const QJsonArray chapters = entry.value(QStringLiteral("items")).toArray();
    for (const QJsonValue &chapter : chapters) {
        const QJsonObject part = chapter.toObject();
        parts.append({part.value(QStringLiteral("name")).toString(),
                      part.value(QStringLiteral("time")).toInt()});
    }
    // Without this grab Qt sends the row no tap-and-hold gestures, and event() could not open the
    // menu on a touch screen.
    grabGesture(Qt::TapAndHoldGesture);
    // The name's tool tip adds the size and what is on disk, read when it shows.
    nameLabel->installEventFilter(this);
}

bool WMedia::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the label from showing a tool tip of its own over this one.
    if (watched == nameLabel && event->type() == QEvent::ToolTip) {
        ShowTip(static_cast<QHelpEvent *>(event)->globalPos());
        return true;
    }
    return WContent::eventFilter(watched, event);
}

void WMedia::ShowTip(const QPoint &globalPos)
{
    // The tip is rich text, so the size text is escaped before it goes between the tags.
    QToolTip::showText(globalPos, QStringLiteral("<p>") + ShortTitle::Html(title) + QStringLiteral("<br>") +
                                      SizeState().toHtmlEscaped() + QStringLiteral("</p>"), this);
}

QString WMedia::FileName(bool low) const
{
    return MediaItem::FileName(id, low);
}

bool WMedia::event(QEvent *event)
{
    if (!isEnabled())
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            emit Clicked();
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            Menu(mouse->globalPos());
            return true;
        }
        return false;
    }
    // The menu key, or Shift+F10, on a focused row.
    if (event->type() == QEvent::ContextMenu) {
        // A key press has no pointer position to use, so the menu opens at the middle of the row.
        Menu(mapToGlobal(rect().center()));
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        ShowTip(static_cast<QHelpEvent *>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        QGesture *hold = gestures->gesture(Qt::TapAndHoldGesture);
        // One hold reports several states; acting on the start alone opens the menu once per hold.
        if (hold && hold->state() == Qt::GestureStarted)
            Menu(static_cast<QTapAndHoldGesture *>(hold)->position().toPoint());
        return true;
    }
    return false;
}

QString WMedia::SizeState() const
{
    // The settings only state a preference: Low() falls back to the normal file when the item has
    // no low one. A file that is not there counts as 0 bytes.
    const bool low = Low(CONFS->vlow);
    const QFileInfo file(folder.filePath(FileName(low)));
    return FileSize::State(sizes[low ? 1 : 0], file.exists() ? file.size() : 0);
}

QMenu *WMedia::MakeMenu()
{
    const bool low = Low(CONFS->vlow);
    const QFileInfo file(folder.filePath(FileName(low)));
    const qint64 have = file.exists() ? file.size() : 0;
    auto *menu = new QMenu(this);
    // The first line says what the file takes and how much of it is here.
    auto *size = new WAction(FileSize::State(sizes[low ? 1 : 0], have), menu);
    size->setEnabled(false);
    menu->addAction(size);
    // Queuing is offered only while the size is known and the file falls short of it: with 400 of
    // 1000 bytes on disk the action appears, with all 1000 it does not.
    if (FileSize::Known(sizes[low ? 1 : 0]) && have < sizes[low ? 1 : 0]) {
        auto *add = new WAction(tr("Add to Download List"), menu);
        // The variant is captured by value, so the action queues the file whose size the menu
        // shows, even if the setting changes while the menu is open.
        connect(add, &QAction::triggered, this, [this, low] { Queue(low); });
        menu->addAction(add);
    }
    // A row outside a course view has no segment or course to fetch.
    if (isSignalConnected(QMetaMethod::fromSignal(&WMedia::BatchClicked))) {
        auto *segmentFiles = new WAction(tr("Download Segment"), menu);
        connect(segmentFiles, &QAction::triggered, this, [this] { emit BatchClicked(false); });
        auto *courseFiles = new WAction(tr("Download Course"), menu);
        connect(courseFiles, &QAction::triggered, this, [this] { emit BatchClicked(true); });
        menu->addActions({segmentFiles, courseFiles});
    }
    // A partly downloaded file can be deleted too: existence counts here, not the size.
    if (file.exists()) {
        auto *remove = new WAction(tr("Delete File"), menu);
        connect(remove, &QAction::triggered, this, &WMedia::AskDelete);
        menu->addAction(remove);
    }
    return menu;
}

void WMedia::Menu(const QPoint &globalPos)
{
    QMenu *menu = MakeMenu();
    if (!menu)
        return;
    // This blocks until the menu closes. The menu is a child of the row, so without the deletion
    // below each opening would leave one more menu behind until the row goes.
    menu->exec(globalPos);
    menu->deleteLater();
}

void WMedia::Queue(bool low) { emit QueueClicked(low); }

// Only the second button emits DeleteClicked; Cancel has no action attached.
void WMedia::AskDelete()
{
    (new WDialog(this))
        ->Button(tr("Cancel"), nullptr)
        ->Button(tr("Delete File"), [this] { emit DeleteClicked(); })
        ->Message(tr("Delete %1 File?").arg(ShortTitle::Html(title)), true);
}

// Copies the row's fields into a value that holds no pointer to the row. File names are worked out
// here for both variants, whichever one the settings prefer.
MediaItem WMedia::Value() const
{
    MediaItem value;
    value.id = id;
    value.folder = folder.path();
    for (int i = 0; i < 2; ++i) {
        value.fileNames[i] = FileName(i == 1);
        value.sizes[i] = sizes[i];
        value.cdn[i] = cdn[i];
    }
    value.audio = audio;
    value.seconds = seconds;
    value.title = title;
    value.image = image;
    value.parts = parts;
    value.captions = captions;
    return value;
}
