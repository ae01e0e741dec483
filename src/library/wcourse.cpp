/*
 * Shows one course of the library as a row and carries out the commands of its menu. The
 * constructor takes title and description from the stored JSON, and ShowProgress and ShowDue
 * append lines below them. The event method turns clicks, the Menu key and a long press into
 * either Clicked or the menu, whose entries are bound to the methods in the second half of the
 * file. Those methods work through the course library and the side panel, identified by the pair
 * lid and cid, and the deleting ones run from a confirmation dialog. Exporting and copying notes
 * share the text built by NotesText.
 */
#include "library/wcourse.h"

#include "ui/browser.h"
#include "ui/stylesheet.h"
#include "base/courselibrary.h"
#include "base/hosts.h"
#include "base/notes.h"
#include "base/notesmarkdown.h"
#include "base/shorttitle.h"
#include "ui/wdialog.h"
#include "library/coursefiles.h"
#include "library/courseindex.h"
#include "library/courseprogress.h"
#include "library/rowfocus.h"
#include "library/waction.h"
#include "library/wsearch.h"
#include "library/wside.h"
#include "widgets/coursedocument.h"
#include "widgets/lrichtext.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QJsonArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTapAndHoldGesture>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

WCourse::WCourse(const QByteArray &lid, const QByteArray &cid, const QString &path,
                 const QString &info, WSide *side)
    : side(side), path(path), lid(lid), cid(cid)
{
    setObjectName("course");
    // Without this grab no tap-and-hold gesture would reach the event method.
    grabGesture(Qt::TapAndHoldGesture);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    // Malformed or empty info parses to an empty object, so title and description come out empty
    // instead of failing.
    const QJsonObject object = QJsonDocument::fromJson(info.toUtf8()).object();
    title = object.value(QStringLiteral("name")).toString();
    // A course the service never described (added offline) goes by its key until it does.
    if (title.trimmed().isEmpty())
        title = QString::fromLatin1(lid.toHex() + '-' + cid.toHex());
    const QString html = object.value(QStringLiteral("desc")).toString();
    name = title.toLower();
    desc = html.toLower();
    nameLabel = new QLabel(WSearch::Elide(WSearch::MarkOf(title) + title));
    nameLabel->setObjectName("name");
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setCursor(Qt::PointingHandCursor);
    nameLabel->setToolTip(ShortTitle::Tip(name));
    // The description takes its direction from its own text, apart from the title's. Its pictures
    // are looked up in the course's "data" folder.
    auto *description = new LRichText("<div dir='" + WSearch::DirOf(html) + "' style='line-height: 1.1;'>" + html + "</div>",
                                      QDir(path).filePath(QStringLiteral("data")));
    description->setObjectName("desc");
    description->setContentsMargins(0, 0, 0, 0);
    column->addWidget(nameLabel);
    column->addWidget(description);
    setAccessibleName(ShortTitle::Cut(title));
    setAccessibleDescription(description->document->toPlainText());
    RowFocus::Attach(this, [this] {
        // The keyboard path needs its own check for a disabled row, as the check in the event
        // method covers only mouse and gesture.
        if (isEnabled())
            emit Clicked();
    });
}

void WCourse::ShowProgress(const CourseProgress &progress)
{
    // The percentage is stored even when there is no text to show.
    percent = progress.Percent();
    const QString text = progress.Text();
    if (text.isEmpty())
        return;
    // Each call with text adds a new label and another line of accessible description, so call it
    // once for a row.
    progressLabel = new QLabel(WSearch::DirectionMark() + text);
    progressLabel->setObjectName("progress");
    progressLabel->setTextFormat(Qt::PlainText);
    progressLabel->setStyleSheet("color: " + StyleColours::Progress().name() + "; font-size: 12px");
    layout()->addWidget(progressLabel);
    setAccessibleDescription(accessibleDescription() + "\n" + text);
}

void WCourse::ShowDue(int cards)
{
    // Zero or fewer cards add no line. Like ShowProgress, this appends on every other call and
    // belongs once to a row.
    if (cards <= 0)
        return;
    const QString text = tr("%n review card(s) due today", nullptr, cards);
    auto *due = new QLabel(WSearch::DirectionMark() + text);
    due->setObjectName("due");
    due->setTextFormat(Qt::PlainText);
    due->setStyleSheet("color: " + StyleColours::Due().name() + "; font-size: 12px");
    layout()->addWidget(due);
    setAccessibleDescription(accessibleDescription() + "\n" + text);
}

bool WCourse::event(QEvent *event)
{
    // A context menu event caused by the mouse goes on to QWidget, because the release of the
    // right button opens the menu below; handling both would open it twice.
    const QEvent::Type type = event->type();
    // The Menu key and Shift+F10 open the row's menu under the row.
    if (type == QEvent::ContextMenu && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        Menu(mapToGlobal(rect().center()));
        return true;
    }
    // From here on the event is a button release or a gesture, which is what makes the casts below
    // valid.
    if (type != QEvent::MouseButtonRelease && type != QEvent::Gesture)
        return QWidget::event(event);
    if (!isEnabled())
        return false;
    if (type == QEvent::Gesture) {
        QGesture *hold = static_cast<QGestureEvent *>(event)->gesture(Qt::TapAndHoldGesture);
        // A gesture is reported several times as it goes on; opening at its start alone gives one
        // menu for one hold.
        if (hold && hold->state() == Qt::GestureStarted)
            Menu(static_cast<QTapAndHoldGesture *>(hold)->position().toPoint());
        return true;
    }
    // Left chooses the course, right opens the menu at the pointer, and other buttons are consumed
    // without effect.
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::LeftButton)
        emit Clicked();
    else if (mouse->button() == Qt::RightButton)
        Menu(mouse->globalPos());
    return true;
}

QMenu *WCourse::MakeMenu()
{
    auto *menu = new QMenu(this);
    // The order of this table is the order in the menu. A new command needs a line here and a
    // method without parameters that returns nothing.
    const std::pair<QString, void (WCourse::*)()> entries[] = {
        {tr("Support Page"), &WCourse::SupportPage},
        {tr("Download Page"), &WCourse::DownloadPage},
        {tr("Storage"), &WCourse::StoragePane},
        {tr("Show Storage Location"), &WCourse::ShowStorage},
        {tr("Change Storage Location"), &WCourse::ChangeStorage},
        {tr("Export Notes"), &WCourse::AskExportNotes},
        {tr("Copy Notes"), &WCourse::CopyNotes},
        {tr("Delete Files"), &WCourse::AskDeleteFiles},
        {tr("Delete Course"), &WCourse::AskDeleteCourse},
    };
    for (const auto &entry : entries) {
        // The menu is the parent of its actions, so deleting the menu deletes them too.
        auto *action = new WAction(entry.first, menu);
        connect(action, &QAction::triggered, this, entry.second);
        menu->addAction(action);
    }
    return menu;
}

void WCourse::Menu(const QPoint &globalPos)
{
    QMenu *menu = MakeMenu();
    // exec returns only after the menu has closed. The menu is then deleted, since the row is its
    // parent and would otherwise collect one for each opening.
    menu->exec(globalPos);
    menu->deleteLater();
}

void WCourse::SupportPage()
{
    QDesktopServices::openUrl(QUrl("https://" + Hosts::helpHost + "/" + lid.toHex() + "/" + cid.toHex()));
}

void WCourse::DownloadPage()
{
    // The course id stands after the "#", a part that a browser keeps to itself and does not send
    // in the request.
    Browser::Open(
        QUrl("https://" + Hosts::helpHost + "/" + lid.toHex() + "/download/#" + cid.toHex()));
}

void WCourse::StoragePane() { side->ShowStorage(lid, cid); }

void WCourse::ShowStorage()
{
    // When the system cannot open the folder, a dialog shows the path and offers to copy it.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    // The copy is captured by value, so the button does not depend on the row's path staying the
    // same or on the row itself.
    const QString copy = path;
    (new WDialog(this))
        ->Button(tr("Copy"), [copy] { QGuiApplication::clipboard()->setText(copy); })
        ->Message(path.toHtmlEscaped(), true);
}

void WCourse::ChangeStorage()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Choose New Location"), path,
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled dialog gives an empty string and leaves both the row and the library unchanged.
    if (chosen.isEmpty())
        return;
    // The row's own path changes along with the library's record, because ShowStorage and
    // DeleteFiles read it from the row.
    path = chosen;
    CourseLibrary::SetPath(lid, cid, path);
}

// Nothing is deleted until the second button is pressed; Cancel has no action of its own.
void WCourse::AskDeleteFiles()
{
    (new WDialog(this))
        ->Button(tr("Cancel"), nullptr)
        ->Button(tr("Delete Files"), [this] { DeleteFiles(); })
        ->Message(tr("Delete %1 Files?").arg(ShortTitle::Html(name)), true);
}

void WCourse::AskDeleteCourse()
{
    (new WDialog(this))
        ->Button(tr("Cancel"), nullptr)
        ->Button(tr("Delete Course"), [this] { DeleteCourse(); })
        ->Message(tr("Delete %1 Course?").arg(ShortTitle::Html(name)), true);
}

void WCourse::DeleteFiles()
{
    QByteArray info;
    QByteArray data;
    // The stored documents are what CourseFiles::Delete is given to work from, so without them
    // nothing is deleted.
    if (!CourseLibrary::Document(lid, cid, info, data))
        return;
    // The scheduled downloader lets go of its file first; a queued row then fetches it afresh
    // instead of finishing a file that is no longer on disk.
    side->WithoutDownloadFiles([this, &info, &data] { CourseFiles::Delete(QDir(path), info, data); });
}

void WCourse::DeleteCourse()
{
    CourseLibrary::Remove(lid, cid);
    // Home runs from the event loop, after this method and the dialog's handler have returned. The
    // panel is captured and used as the context, not the row, so the call does not need the row to
    // exist any more and is dropped if the panel is destroyed.
    WSide *panel = side;
    QTimer::singleShot(1, panel, [panel] { panel->Home(); });
}

QString WCourse::NotesText() const
{
    // The notes carry today's date and, where the course document can be read, the segment of each
    // item. Without the document the text is still made, only with no segments listed.
    NotesSource source{title, lid, cid, QDate::currentDate(), {}};
    QByteArray info;
    QByteArray data;
    if (CourseLibrary::Document(lid, cid, info, data)) {
        const CourseIndex index = CourseIndex::Read(QJsonDocument::fromJson(data).array(), {});
        // Items outside a segment have a negative index and are left out. Segments count from 0
        // but are written from 1, so an item in segment 0 named "Basics" maps to "1. Basics".
        for (const CourseIndex::Item &item : index.items)
            if (item.segment >= 0)
                source.segments.insert(item.id, QStringLiteral("%1. %2").arg(item.segment + 1).arg(
                                                    index.segments[item.segment].entry.value(QStringLiteral("name")).toString()));
    }
    return NotesMarkdown::Text(source, Notes::Course(lid, cid));
}

void WCourse::AskExportNotes()
{
    // The documents folder, or the home folder where there is none (never the working folder).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    // The suggested file name comes from the course title; a cancelled dialog returns an empty
    // string and writes nothing.
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Export Notes"), folder + "/" + NotesMarkdown::FileName(title), tr("Markdown (*.md)"));
    if (!chosen.isEmpty())
        ExportNotes(chosen);
}

// Writes the notes and reports either outcome in a dialog; the result tells the caller which it
// was.
bool WCourse::ExportNotes(const QString &file)
{
    QString error;
    if (NotesMarkdown::Write(file, NotesText(), &error)) {
        // This is the folder that holds the file: for "/home/notes/a.md" it is "/home/notes".
        const QString where = QFileInfo(file).absolutePath();
        (new WDialog(this))
            ->Button(tr("OK"), nullptr)
            ->Button(tr("Open Folder"), [where] { QDesktopServices::openUrl(QUrl::fromLocalFile(where)); })
            ->Message(tr("Notes Written: %1").arg(QDir::toNativeSeparators(file).toHtmlEscaped()), true);
        return true;
    }
    (new WDialog(this))
        ->Button(tr("OK"), nullptr)
        ->Message(tr("Notes Not Written: %1").arg((file + ": " + error).toHtmlEscaped()), true);
    return false;
}

// The clipboard gets the same Markdown that an export writes, built afresh at each call.
void WCourse::CopyNotes() { QGuiApplication::clipboard()->setText(NotesText()); }
