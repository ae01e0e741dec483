/*
 * Builds a course folder in a hidden folder beside the target and puts it in place by renaming, so
 * a build that fails on the way leaves the existing course where it was. Media are packed first,
 * because their measured lengths decide whether chapters and captions fit and go into the course
 * document. Pictures and files are copied next, then course.json is written. The old course.json
 * is read for its stamp, so that has to happen before the target is replaced.
 */
#include "coursebuilder.h"

#include "coursedocument.h"

#include "captions/captionfile.h"
#include "captions/captionreader.h"
#include "captions/captionwriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

const char *const CourseBuilder::kCourseFile = "course.json";

namespace {
// Milliseconds per second.
constexpr qint64 kMilliseconds = 1000;
// Largest caption file read: a day of speech is a few megabytes.
constexpr qint64 kMostCaptionBytes = 16 * 1024 * 1024;
// Sub-folders of a course folder: pictures, and the files that files pages offer.
const char *const kPictures = "data";
const char *const kFiles = "files";

// A file that is missing, unreadable or not a JSON object gives an empty object, which Sync takes
// as having no earlier stamp.
QJsonObject readJson(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

// The hidden folder beside `target` in which a build by process `pid` is made.
QString buildingPrefix(const QFileInfo &target)
{
    // For /srv/algebra this is /srv/.algebra-building-. Sharing the parent folder lets Replace
    // move the result by a rename instead of a copy.
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-building-");
}
}

// The path is made absolute here, so a later change of the working directory does not move the
// target.
CourseBuilder::CourseBuilder(const CourseDescription &course, const QString &folder, bool fresh, QTextStream &log)
    : course(course), target(QFileInfo(folder).absoluteFilePath()), fresh(fresh), log(log)
{
}

// The steps run in this order and the first that fails ends the build, with its reason in error.
// Replace must stay last, as it is the step that moves the old course away.
bool CourseBuilder::Build(QString *error)
{
    return CheckTarget(error) && Prepare(error) && PackMedia(error)
        && CopyFiles(course.pictures, QString::fromLatin1(kPictures), error)
        && CopyFiles(course.files, QString::fromLatin1(kFiles), error) && WriteCourse(error) && Replace(error);
}

// The target is replaced as a whole, so it must be missing, empty, or a course folder.
bool CourseBuilder::CheckTarget(QString *error) const
{
    const QFileInfo info(target);
    if (!info.exists())
        return true;
    // Hidden entries count too, so a folder holding just a dot file is not empty. Replace deletes
    // the old folder with all its contents, which is why one without course.json is refused.
    if (!info.isDir())
        *error = QStringLiteral("%1: exists and is not a folder").arg(target);
    else if (!QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
             && !QFileInfo(QDir(target).filePath(kCourseFile)).isFile())
        *error = QStringLiteral("%1: exists and is not a course folder; name a new or empty folder").arg(target);
    else
        return true;
    return false;
}

bool CourseBuilder::Prepare(QString *error)
{
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("%1: cannot be created").arg(info.absolutePath());
        return false;
    }
    RemoveLeftovers();
    // The process id in the name lets a later build tell whether the maker of this folder still
    // runs. The X's become random characters, so two builds in one process do not collide.
    building = std::make_unique<QTemporaryDir>(buildingPrefix(info) + QString::number(getpid()) + "-XXXXXX");
    // QTemporaryDir makes a folder that its owner alone can enter. This one becomes the course
    // folder itself, so group and others get read and enter rights (0755).
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (!building->isValid() || !QFile::setPermissions(building->path(), open)
        || !QDir(building->path()).mkpath(kPictures)) {
        *error = QStringLiteral("%1: cannot create a folder to build in: %2").arg(info.absolutePath(), building->errorString());
        return false;
    }
    return true;
}

// Folders of earlier builds of this target that were cut short (their process is gone).
void CourseBuilder::RemoveLeftovers() const
{
    const QFileInfo info(target);
    const QString prefix = QFileInfo(buildingPrefix(info)).fileName();
    const QDir parent = info.absoluteDir();
    for (const QString &name : parent.entryList({ prefix + "*" }, QDir::Dirs | QDir::Hidden)) {
        // For ".algebra-building-1234-Ab3dEf" the rest after the prefix is "1234-Ab3dEf", and its
        // first section is the process id 1234.
        const pid_t pid = name.mid(prefix.size()).section('-', 0, 0).toInt();
        // Signal 0 sends nothing and just tests whether the process exists. ESRCH means it is
        // gone; another error, such as EPERM for a process of another user, means the folder may
        // be in use and stays. Text that is no number gives 0, which kill would take as the
        // caller's own process group, hence pid > 0.
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            QDir(parent.filePath(name)).removeRecursively();
    }
}

bool CourseBuilder::PackMedia(QString *error)
{
    MediaPacking packing(QDir(building->path()), QDir(target), fresh, log);
    for (const Entry &entry : course.entries) {
        if (!entry.isMedia())
            continue;
        PackedMedia packed;
        if (!packing.Pack(entry, &packed, error))
            return false;
        // Possible only after packing, which yields the real length. Chapter times are in seconds:
        // in media of 90,000 ms a chapter at 89 passes and one at 90 is refused, since nothing
        // would be left to play.
        for (const Chapter &c : entry.chapters)
            if (c.at * kMilliseconds >= packed.milliseconds) {
                *error = QStringLiteral("%1: chapter \"%2\" begins at %3 s, after the end of the media (%4 s)")
                             .arg(entry.place, c.title).arg(c.at).arg(packed.milliseconds / double(kMilliseconds));
                return false;
            }
        if (!WriteCaptions(entry, packed.milliseconds, error))
            return false;
        // WriteCourse hands these results to the course document, keyed by item id.
        media.insert(entry.id, packed);
    }
    // Reached only when every media entry was packed and its chapters and captions were accepted.
    return packing.WriteRecord(error);
}

// Each caption file is checked against the item (readable cues, in order, inside its length,
// UTF-8) and written beside the media as "<item id>.<language>.vtt" in one form: WebVTT as the
// player reads it.
bool CourseBuilder::WriteCaptions(const Entry &entry, qint64 milliseconds, QString *error) const
{
    for (auto it = entry.captions.begin(); it != entry.captions.end(); ++it) {
        const QString where = QStringLiteral("%1: \"captions\" \"%2\": %3").arg(entry.place, it.key(), it.value());
        QFile in(it.value());
        // The size is tested first, so an oversized file is never loaded into memory. A missing
        // file has size 0 and fails at open, which supplies the error text.
        if (in.size() > kMostCaptionBytes || !in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(where, in.size() > kMostCaptionBytes ? QStringLiteral("larger than 16 MiB") : in.errorString());
            return false;
        }
        CaptionReader reader(milliseconds);
        const CaptionTrack track = reader.Read(in.readAll());
        // Faults take precedence in the message; "holds no cues" is for a file that read without a
        // fault but came out empty.
        if (!reader.Faults().isEmpty() || track.IsEmpty()) {
            *error = QStringLiteral("%1: %2").arg(where, track.IsEmpty() && reader.Faults().isEmpty() ? QStringLiteral("holds no cues") : reader.FirstFault());
            return false;
        }
        QSaveFile out(CaptionFile::Path(building->path(), entry.id, it.key()));
        const QByteArray text = CaptionWriter::WebVtt(track);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
            *error = QStringLiteral("%1: %2").arg(out.fileName(), out.errorString());
            return false;
        }
        log << "captions " << it.key() << " of " << entry.title << ": " << track.Size() << " cues\n";
    }
    return true;
}

// Maps the name inside the folder (key) to the source path (value). With no files the folder is
// not made, though Prepare has already made the one for pictures.
bool CourseBuilder::CopyFiles(const QMap<QString, QString> &files, const QString &into, QString *error) const
{
    const QDir folder(building->path() + "/" + into);
    if (!files.isEmpty() && !folder.mkpath(".")) {
        *error = QStringLiteral("%1: cannot be created").arg(folder.path());
        return false;
    }
    // QFile::copy does not overwrite, so a name already present in the folder fails the build.
    for (auto it = files.begin(); it != files.end(); ++it)
        if (!QFile::copy(it.value(), folder.filePath(it.key()))) {
            *error = QStringLiteral("%1: cannot be copied into %2").arg(it.value(), folder.path());
            return false;
        }
    return true;
}

// The stamp of the document: kept while the document stays the same, so players holding it are
// not sent it again, and moved forward when it changes.
qint64 CourseBuilder::Sync(const QJsonObject &info, const QJsonArray &data) const
{
    const QJsonObject old = readJson(QDir(target).filePath(kCourseFile));
    const qint64 stamp = qint64(old.value("sync").toDouble());
    // The ids are not compared, so a change in lid or cid alone keeps the stamp. A stamp of 0
    // means there was no usable document.
    if (stamp > 0 && old.value("info") == info && old.value("data") == data)
        return stamp;
    // Moves forward even if the clock was set back: with an old stamp of 5000 and a clock at 4000
    // the result is 5001.
    return std::max(QDateTime::currentMSecsSinceEpoch(), stamp + 1);
}

bool CourseBuilder::WriteCourse(QString *error) const
{
    const QJsonObject info = CourseDocument::Info(course);
    const QJsonArray data = CourseDocument::Data(course, media);
    const QJsonObject file{ { "lid", QString::fromLatin1(course.lid.toHex()) },
                            { "cid", QString::fromLatin1(course.cid.toHex()) },
                            { "sync", Sync(info, data) },
                            { "info", info },
                            { "data", data } };
    QSaveFile f(QDir(building->path()).filePath(kCourseFile));
    const QByteArray text = QJsonDocument(file).toJson();
    // A short write counts as a failure. QSaveFile puts the file under its final name only at
    // commit, so an error leaves no partial course.json.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        *error = QStringLiteral("%1: %2").arg(f.fileName(), f.errorString());
        return false;
    }
    return true;
}

bool CourseBuilder::Replace(QString *error)
{
    const QFileInfo info(target);
    QString old;
    if (info.exists()) {
        // The old course is moved aside first, because a rename does not replace an existing
        // folder here. It is deleted only once the new one is in place.
        old = building->path() + "-old";
        if (!QDir().rename(target, old)) {
            *error = QStringLiteral("%1: cannot be replaced").arg(target);
            return false;
        }
    }
    if (!QDir().rename(building->path(), target)) {
        // Puts the previous course back under its own name before the failure is reported.
        if (!old.isEmpty())
            QDir().rename(old, target);
        *error = QStringLiteral("%1: cannot be written").arg(target);
        return false;
    }
    // The folder now lives on as the target, so the temporary-folder object must no longer remove
    // it. On earlier failures that automatic removal is what clears the unfinished build.
    building->setAutoRemove(false);
    if (!old.isEmpty())
        QDir(old).removeRecursively();
    return true;
}
