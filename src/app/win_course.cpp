/*
 * Takes a course from the click to the finished view and back to the idle screen. Course marks the
 * window busy and asks CourseLibrary, whose signals lead either to Arrived, which fills the side
 * panel and the player area, or to CourseLoad with an error. Each outcome has to release the wait
 * cursor and the side panel that Course locked. CloseCourse also ends an opening that is still
 * waiting.
 */
#include "app/win.h"
#include "app/reviewsession.h"
#include "engine/errorcode.h"

#include "ui/browser.h"
#include "base/courseplay.h"
#include "base/courselibrary.h"
#include "base/hosts.h"
#include "base/watched.h"
#include "library/wside.h"
#include "player/wmain.h"

#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <utility>

void Win::ConnectCourses()
{
    connect(courses, &CourseLibrary::DatabaseFailed, this, [this](const QSqlError &error) {
        // The opening stops here, and the window must not stay busy with it.
        open.End();
        // CourseLoad with code 0 only frees the cursor and the panel, so the loading overlay is
        // taken down here.
        main->HideAll();
        CourseLoad(0, 0, "");
        DbError(error);
    });
    connect(courses, &CourseLibrary::Missing, this, [this] { CourseLoad(kErrCourseMissing, 0, ""); });
    connect(courses, &CourseLibrary::FolderFailed, this, [this] { CourseLoad(kErrFileWrite, 0, ""); });
    connect(courses, &CourseLibrary::Refused, this, [this](int status) { CourseLoad(status, 0, ""); });
    connect(courses, &CourseLibrary::Opened, this, &Win::Arrived);
}

void Win::Course(const QByteArray &lid, const QByteArray &cid)
{
    // This also turns away a second request while the first opening is still waiting.
    if (open.IsOpen())
        return;
    open.Begin(lid, cid);
    setCursor(Qt::WaitCursor);
    side->setEnabled(false);
    main->Loading(0, "");
    courses->Open(lid, cid);
}

void Win::Arrived(const QDir &folder, const QJsonObject &info, const QJsonArray &data, const QJsonObject &user,
                  int networkError)
{
    open.Take(folder, info, user);
    // A failed refresh does not stop the opening: the error is shown and the view is built from
    // the documents handed over.
    if (networkError != QNetworkReply::NoError) {
        main->HideAll();
        main->Error(kErrNetUpdate, networkError, "");
    }
    const QByteArray lid = open.Lid();
    const QByteArray cid = open.Cid();
    side->CoursesEnabled(false);
    side->Course(lid, cid, folder, info, data, user);
    side->Continue(CoursePlay::LastItem(lid, cid));
    // The viewers read the course's pictures from its data folder from the first row on.
    const QDir pictures(folder.filePath(QStringLiteral("data")));
    main->Pictures(pictures);
    unsetCursor();
    side->setEnabled(true);
    const QString picture = info.value(QStringLiteral("img")).toString();
    // The learner may have started an item before the picture is ready; the cover is then set but
    // not shown over it.
    courses->Picture(folder, picture, [this, picture] {
        main->LoadDone();
        main->Cover(CourseLibrary::PlainName(picture) ? picture : QString());
        if (!content)
            main->ShowCover();
        main->Surface();
    });
    // The pictures the rows and pages name are fetched once the view has been shown.
    QTimer::singleShot(0, courses, [this, folder, data] { courses->Pictures(folder, data); });
    reviews->CourseReady();
    // The exchange empties linked before playing, so the next course opened does not jump to this
    // moment again.
    PlayLinked(std::exchange(linked, CourseLink()));
}

void Win::CourseLoad(int code, int number, const QString &text)
{
    if (code != 0)
        reviews->CourseFailed();
    if (code != 0) {
        main->HideAll();
        // The start screen lies above the overlays and would cover the error.
        main->Logo(false);
        main->Error(code, number, text);
        open.End();
    }
    unsetCursor();
    side->setEnabled(true);
}

void Win::KeepProgress()
{
    if (!open.ProgressChanged())
        return;
    CourseLibrary::SetProgress(open.Lid(), open.Cid(), side->Progress(open.Exams(), Watched::All()));
    open.Kept();
}

void Win::Idle()
{
    main->HideAll();
    main->Logo(true);
}

bool Win::CloseCourse()
{
    if (!open.IsOpen() || ExamActive())
        return false;
    // An opening still waiting for the course service ends here: its answer is not taken.
    if (courses->Cancel())
        CourseLoad(0, 0, QString());
    // The order matters: the session stops before KeepProgress reads the watched stretches, and
    // End comes after it because the figures are stored under the open course's ids.
    Stop(true, false);
    KeepProgress();
    open.End();
    Idle();
    SideShown(true);
    return true;
}

void Win::Support()
{
    // The ids are raw bytes, written as hex to fit a path: bytes 0x0a 0xff become "0aff".
    Browser::Open(
        QUrl("https://" + Hosts::supportHost + "/" + open.Lid().toHex() + "/" + open.Cid().toHex()));
}
