/*
 * Carries one course from its key to its loaded state and later changes. Begin knows only the key;
 * Take must follow it, because the fetch prefix and the kept figures are looked up by that key.
 * PassExam then edits the state and writes it back.
 */
#include "app/opencourse.h"

#include "base/courselibrary.h"
#include "base/metas.h"
#include "engine/fetcher.h"

void OpenCourse::Begin(const QByteArray &courseLid, const QByteArray &courseCid)
{
    SetKey(courseLid, courseCid);
    open = true;
    progressChanged = false;
}

void OpenCourse::SetKey(const QByteArray &courseLid, const QByteArray &courseCid)
{
    lid = courseLid;
    cid = courseCid;
}

void OpenCourse::Take(const QDir &courseFolder, const QJsonObject &info, const QJsonObject &state)
{
    folder = courseFolder;
    user = state;
    name = info.value(QStringLiteral("name")).toString();
    // Reads the access code from the state, so user must be assigned first.
    fetchPrefix = Fetcher::CoursePrefix(lid, Metas::Access(user), cid);
    // A document without figures (new, or just refreshed) gets them when the course closes.
    CourseLibrary::Figures figures;
    progressChanged = !CourseLibrary::Progress(lid, cid, figures);
}

bool OpenCourse::PassExam(const QByteArray &examHex)
{
    QJsonArray exams = Exams();
    if (exams.contains(QString::fromLatin1(examHex)))
        return false;
    // Exams() gave a copy, so the longer array has to be inserted into user again before storing.
    exams.append(QString::fromLatin1(examHex));
    user.insert(QStringLiteral("exams"), exams);
    Metas::SetUser(lid, user);
    progressChanged = true;
    return true;
}
