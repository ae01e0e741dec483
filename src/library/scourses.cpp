#include "library/scourses.h"

#include "base/courselibrary.h"
#include "base/wallclock.h"
#include "base/watched.h"
#include "library/waddcourse.h"
#include "library/wcourse.h"
#include "library/wside.h"
#include "review/reviewcards.h"
#include "widgets/bbutton.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlError>
#include <QVBoxLayout>

// Icon and button sides of the head buttons, in pixels.
static constexpr int kIconSize = 18;
static constexpr int kButtonSize = 30;
// Margins and spacing of the list.
static constexpr int kListSpace = 15;
// The least height of a row with the space after it, in pixels: the rows built reach at least
// as far down as this many pixels a row would.
static constexpr int kFloor = 40;

SCourses::SCourses(WSide *side) : WSPane(tr("Courses List")), side(side)
{
    download = new BButton("download", tr("Scheduled Downloads"), kIconSize, kButtonSize);
    setting = new BButton("setting", tr("Settings"), kIconSize, kButtonSize);
    add = new BButton("add", tr("Add Course"), kIconSize, kButtonSize);
    titleLayout->addWidget(download);
    titleLayout->addWidget(setting);
    titleLayout->addWidget(add);
    // The list is where every back button leads: it has nowhere to go back to.
    back->hide();
    connect(add, &QPushButton::clicked, this, [this] { AddCourse(); });
    growTimer.setSingleShot(true);
    growTimer.setInterval(0);
    connect(&growTimer, &QTimer::timeout, this, &SCourses::Grow);
    WatchView(&growTimer);
}

bool SCourses::Fill()
{
    auto *widget = new QWidget;
    rows = new QVBoxLayout(widget);
    rows->setContentsMargins(kListSpace, kListSpace, kListSpace, kListSpace);
    rows->setSpacing(kListSpace);
    rows->addStretch();
    SetContent(widget);
    entries.clear();
    records.clear();
    QList<CourseLibrary::Listed> courses;
    QSqlError error;
    if (!CourseLibrary::List(courses, &error)) {
        emit DbFailed(error);
        return false;
    }
    for (const CourseLibrary::Listed &course : courses) {
        Entry entry;
        entry.lid = course.lid;
        entry.cid = course.cid;
        entry.path = course.path;
        entry.info = course.info;
        const QJsonObject info = QJsonDocument::fromJson(entry.info.toUtf8()).object();
        entry.name = info.value(QStringLiteral("name")).toString().toLower();
        entry.desc = info.value(QStringLiteral("desc")).toString().toLower();
        entries.append(entry);
    }
    due = ReviewCards::DueByCourse(WallClock::Now().date());
    Grow();
    return true;
}

void SCourses::Grow()
{
    const int reach = ViewReach();
    int y = 0;
    for (int i = 0; i < entries.size() && y < reach; ++i) {
        if (!entries[i].shown)
            continue;
        Build(i);
        y += kFloor;
    }
}

void SCourses::Build(int i)
{
    Entry &entry = entries[i];
    if (entry.row)
        return;
    int slot = 0;
    QWidget *before = nullptr; // the last row built above it
    for (int j = 0; j < i; ++j)
        if (entries[j].row) {
            ++slot;
            before = entries[j].row;
        }
    entry.row = new WCourse(entry.lid, entry.cid, entry.path, entry.info, side);
    connect(entry.row, &WCourse::Clicked, this, [this, lid = entry.lid, cid = entry.cid] { emit CourseClicked(lid, cid); });
    entry.row->ShowProgress(CourseProgress::Kept(entry.lid, entry.cid, records));
    entry.row->ShowDue(due.value(entry.lid + entry.cid));
    rows->insertWidget(slot, entry.row);
    entry.row->show();
    // Tab and the arrow keys go through the rows in the list's order, whenever each was built.
    setTabOrder(before ? before : content, entry.row);
}

void SCourses::Search(const QString &text)
{
    for (Entry &entry : entries) {
        entry.shown = text.isEmpty() || entry.name.contains(text, Qt::CaseInsensitive) ||
                      entry.desc.contains(text, Qt::CaseInsensitive);
        if (entry.row)
            entry.row->setVisible(entry.shown);
    }
    Grow();
}

void SCourses::AddCourse(const QString &key)
{
    WAddCourse::Open(window(), [this](const QByteArray &lid, const QByteArray &cid) {
        side->Home();
        emit CourseClicked(lid, cid);
    }, key);
}
