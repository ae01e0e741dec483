#include "app/win.h"
#include "app/reviewsession.h"
#include "engine/errorcode.h"

#include "ui/browser.h"
#include "base/courseplay.h"
#include "base/courselibrary.h"
#include "base/hosts.h"
#include "base/metas.h"
#include "base/watched.h"
#include "engine/fetcher.h"
#include "library/wside.h"
#include "player/wmain.h"

#include <QNetworkReply>
#include <QUrl>
#include <utility>

void Win::ConnectCourses()
{
    connect(courses, &CourseLibrary::DatabaseFailed, this, [this](const QSqlError &error) {
        // The opening stops here, and the window must not stay busy with it.
        courseOpen = false;
        main->HideAll();
        CourseLoad(0, 0, "");
        DbError(error);
    });
    connect(courses, &CourseLibrary::Missing, this, [this] { CourseLoad(kErrCourseMissing, 0, ""); });
    connect(courses, &CourseLibrary::FolderFailed, this, [this] { CourseLoad(kErrFileWrite, 0, ""); });
    connect(courses, &CourseLibrary::Refused, this, [this](int status) { CourseLoad(status, 0, ""); });
    connect(courses, &CourseLibrary::Opened, this, &Win::Opened);
}

void Win::Course(const QByteArray &lid, const QByteArray &cid)
{
    if (courseOpen)
        return;
    courseOpen = true;
    progressChanged = false;
    setCursor(Qt::WaitCursor);
    side->setEnabled(false);
    main->Loading(0, "");
    this->lid = lid;
    this->cid = cid;
    courses->Open(lid, cid);
}

void Win::Opened(const QDir &folder, const QJsonObject &info, const QJsonArray &data, const QJsonObject &user,
                 int networkError)
{
    this->folder = folder;
    this->user = user;
    if (networkError != QNetworkReply::NoError) {
        main->HideAll();
        main->Error(kErrNetUpdate, networkError, "");
    }
    // A document without figures (new, or just refreshed) gets them when the course closes.
    CourseLibrary::Figures figures;
    progressChanged = !CourseLibrary::Progress(lid, cid, figures);
    Present(info, data);
}

void Win::Present(const QJsonObject &info, const QJsonArray &data)
{
    fetchPrefix = Fetcher::CoursePrefix(lid, Metas::Access(user), cid);
    courseName = info.value(QStringLiteral("name")).toString();
    side->CoursesEnabled(false);
    side->Course(lid, cid, folder, info, data, user);
    side->Continue(CoursePlay::LastItem(lid, cid));
    // The viewers read the course's pictures from its data folder from the first row on.
    const QDir pictures(folder.filePath(QStringLiteral("data")));
    main->Pictures(pictures);
    unsetCursor();
    side->setEnabled(true);
    const QString picture = info.value(QStringLiteral("img")).toString();
    courses->Picture(folder, picture, [this, picture] {
        main->LoadDone();
        main->Cover(CourseLibrary::PlainName(picture) ? picture : QString());
        if (!content)
            main->ShowCover();
        main->Surface();
    });
    courses->Pictures(folder, data);
    reviews->CourseReady();
    PlayLinked(std::exchange(linked, CourseLink()));
}

void Win::CourseLoad(int code, int number, const QString &text)
{
    if (code != 0)
        reviews->CourseFailed();
    if (code != 0) {
        main->HideAll();
        main->Logo(false);
        main->Error(code, number, text);
        courseOpen = false;
    }
    unsetCursor();
    side->setEnabled(true);
}

void Win::KeepProgress()
{
    if (!courseOpen || !progressChanged)
        return;
    CourseLibrary::SetProgress(lid, cid, side->Progress(user.value(QStringLiteral("exams")).toArray(), Watched::All()));
    progressChanged = false;
}

void Win::Idle()
{
    main->HideAll();
    main->Logo(true);
}

bool Win::CloseCourse()
{
    if (!courseOpen || ExamActive())
        return false;
    // An opening still waiting for the course service ends here: its answer is not taken.
    if (courses->Cancel())
        CourseLoad(0, 0, QString());
    Stop(true, false);
    KeepProgress();
    courseOpen = false;
    Idle();
    SideShown(true);
    return true;
}

void Win::Support()
{
    Browser::Open(
        QUrl("https://" + Hosts::supportHost + "/" + lid.toHex() + "/" + cid.toHex()));
}
