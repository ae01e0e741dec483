#pragma once

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The course the window has open, or is opening: its key, the learner's state of it (the exams
// passed, the access code), its folder and title, the course part of its fetch paths, and
// whether something its progress figures count changed since they were kept.
//
// Threads: main thread only.
class OpenCourse
{
public:
    // An opening begins: the course is named and counts as open from here on.
    void Begin(const QByteArray &lid, const QByteArray &cid);
    // Names the course that records and notes are made for, open or not.
    void SetKey(const QByteArray &lid, const QByteArray &cid);
    // The stored course arrived: its folder, title and the learner's state; the progress figures
    // count as changed when none are kept for it.
    void Take(const QDir &folder, const QJsonObject &info, const QJsonObject &user);
    // The course is closed, or its opening failed.
    void End() { open = false; }

    bool IsOpen() const { return open; }
    QByteArray Lid() const { return lid; }
    QByteArray Cid() const { return cid; }
    QJsonObject User() const { return user; }
    QDir Folder() const { return folder; }
    QString Name() const { return name; }
    // The course part of the fetch paths of its media (Fetcher::CoursePrefix).
    QString FetchPrefix() const { return fetchPrefix; }
    // The exams passed, as the learner's state lists them (hex ids).
    QJsonArray Exams() const { return user.value(QStringLiteral("exams")).toArray(); }

    // Records a passed exam (24 hex digits) in the learner's state and stores it; false when it
    // was recorded before.
    bool PassExam(const QByteArray &examHex);
    // Something the progress figures count changed (a stretch watched, an exam passed).
    void Touch() { progressChanged = true; }
    // Whether the figures should be kept again; Kept says they were.
    bool ProgressChanged() const { return open && progressChanged; }
    void Kept() { progressChanged = false; }

private:
    bool open = false;
    bool progressChanged = false;
    QByteArray lid;
    QByteArray cid;
    QJsonObject user;
    QDir folder;
    QString name;
    QString fetchPrefix;
};
