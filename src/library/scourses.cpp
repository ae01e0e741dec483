#include "library/scourses.h"

#include "base/metas.h"
#include "base/session.h"
#include "base/watched.h"
#include "library/courseprogress.h"
#include "library/waddcourse.h"
#include "library/wcourse.h"
#include "library/wside.h"
#include "widgets/bbutton.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVBoxLayout>

// Icon and button sides of the head buttons, in pixels.
static constexpr int kIconSize = 18;
static constexpr int kButtonSize = 30;
// Margins and spacing of the list.
static constexpr int kListSpace = 15;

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
}

bool SCourses::Fill()
{
    auto *widget = new QWidget;
    rows = new QVBoxLayout(widget);
    rows->setContentsMargins(kListSpace, kListSpace, kListSpace, kListSpace);
    rows->setSpacing(kListSpace);
    SetContent(widget);
    QSqlQuery query;
    if (!query.exec("SELECT lid, cid, path, info, data FROM courses ORDER BY last DESC")) {
        if (SESSION)
            SESSION->DbError(query.lastError());
        return false;
    }
    const QHash<QByteArray, Watched::Record> records = Watched::All();
    while (query.next()) {
        const QByteArray lid = query.value(0).toByteArray();
        auto *row = new WCourse(lid, query.value(1).toByteArray(), query.value(2).toString(),
                                query.value(3).toString(), side);
        const QJsonArray passed = Metas::User(lid).value(QStringLiteral("exams")).toArray();
        row->ShowProgress(CourseProgress::Of(QJsonDocument::fromJson(query.value(4).toByteArray()).array(),
                                             passed, records));
        rows->addWidget(row);
    }
    rows->addStretch();
    return true;
}

void SCourses::Search(const QString &text)
{
    for (WCourse *row : content->findChildren<WCourse *>(QString(), Qt::FindDirectChildrenOnly))
        row->setVisible(text.isEmpty() || row->name.contains(text, Qt::CaseInsensitive) ||
                        row->desc.contains(text, Qt::CaseInsensitive));
}

void SCourses::AddCourse(const QString &key)
{
    WSide *panel = side;
    WAddCourse::Open(window(), [panel](const QByteArray &lid, const QByteArray &cid) {
        panel->Home();
        if (SESSION)
            SESSION->Course(lid, cid);
    }, key);
}
