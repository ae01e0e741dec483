/*
 * Turns the source media of course entries into ".qiro" files in the target folder, reusing files
 * of the previous build where their recorded hash still matches. Pack handles one entry: each
 * variant is hashed, then linked, copied or packed, and the normal file is opened again for its
 * length. The hashes collect in a record that WriteRecord saves, so it belongs after the last
 * Pack. The next build reads that record to decide what it can keep.
 */
#include "mediapacking.h"

#include "qiro/qiroinput.h"
#include "qiro/qiropacker.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>

#include <unistd.h>

const char *const MediaPacking::kRecord = "build.json";

namespace {
// Microseconds per millisecond.
constexpr qint64 kMicroseconds = 1000;
// Changes whenever packed files change for the same source, so older builds are not reused.
const char *const kPacking = "qiro-1";

// The digest covers the packing version, the variant and then the source's bytes, so a change in
// any of them prevents reuse. The same source therefore has different hashes for its normal and
// low files. The file is hashed through the device, without loading it into memory whole.
QString sourceHash(const QString &path, bool low)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(kPacking);
    hash.addData(low ? "low" : "normal");
    if (f.open(QIODevice::ReadOnly))
        hash.addData(&f);
    return QString::fromLatin1(hash.result().toHex());
}

// A missing, unreadable or malformed record comes back as an empty object, which simply means that
// nothing can be reused; a first build takes this path.
QJsonObject readRecord(const QDir &folder)
{
    QFile f(folder.filePath(MediaPacking::kRecord));
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("files")).toObject();
}

// A hard link when the two folders share a file system, else a copy.
bool linkOrCopy(const QString &from, const QString &to)
{
    // link fails across file systems, and the copy then takes over. A linked file is one set of
    // bytes under two names, so writing into either in place would alter both builds.
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
        || QFile::copy(from, to);
}
}

// With fresh set the earlier record stays empty, so no lookup in Reuse can match and everything is
// packed.
MediaPacking::MediaPacking(const QDir &target, const QDir &previous, bool fresh, QTextStream &log)
    : target(target), previous(previous), log(log), earlier(fresh ? QJsonObject() : readRecord(previous))
{
}

// The length is measured on the normal file alone and stands for both variants. sizes[1] is left
// untouched when the entry asks for no low variant.
bool MediaPacking::Pack(const Entry &entry, PackedMedia *out, QString *error)
{
    if (!PackVariant(entry, false, &out->sizes[0], error)
        || !Measure(entry, target.filePath(QString::fromLatin1(entry.id.toHex()) + ".qiro"), &out->milliseconds, error))
        return false;
    return !entry.low || PackVariant(entry, true, &out->sizes[1], error);
}

bool MediaPacking::PackVariant(const Entry &entry, bool low, qint64 *size, QString *error)
{
    const QString name = QString::fromLatin1(entry.id.toHex()) + (low ? "L.qiro" : ".qiro");
    const QString hash = sourceHash(entry.source, low);
    const QString what = (low ? QStringLiteral("the low-complexity file of item \"%1\"") : QStringLiteral("item \"%1\""))
                             .arg(entry.key);
    if (Reuse(name, hash)) {
        log << "kept " << name << " for " << what << Qt::endl;
    } else {
        log << "packing " << what << " from " << entry.source << Qt::endl;
        QiroPacker packer(entry.source, target.filePath(name), low);
        QString problem;
        if (!packer.run(&problem)) {
            *error = entry.place + QStringLiteral(": ") + problem;
            return false;
        }
    }
    // Recorded for kept files as well as new ones; otherwise the build after this one would pack
    // the kept files again.
    record.insert(name, hash);
    *size = QFileInfo(target.filePath(name)).size();
    return true;
}

// Any failed step, even the link and copy, gives false and leads to packing. An unknown name
// yields an empty string, which never equals a 64-digit hash.
bool MediaPacking::Reuse(const QString &name, const QString &hash) const
{
    const QString old = previous.filePath(name);
    return earlier.value(name).toString() == hash && QFileInfo(old).isFile()
        && linkOrCopy(old, target.filePath(name));
}

// Opens a packed file the way the player does and reads its length.
bool MediaPacking::Measure(const Entry &entry, const QString &path, qint64 *milliseconds, QString *error)
{
    // The input borrows the file, which is declared first so that it outlives it and must be open
    // before input.open() reads. The duration is cut to whole milliseconds: 90500999 microseconds
    // give 90500.
    QFile file(path);
    QiroInput input(&file);
    if (!file.open(QIODevice::ReadOnly) || input.open() < 0) {
        *error = QStringLiteral("%1: the packed file %2 cannot be read back").arg(entry.place, path);
        return false;
    }
    const bool video = input.reader()->has_video != 0;
    // A mismatch fails the build in both directions: video in an entry of another kind, or none in
    // a video entry.
    if (video != (entry.kind == Entry::Video)) {
        *error = entry.place + QStringLiteral(": %1: %2").arg(
                     entry.source, video ? QStringLiteral("holds a video stream; describe the item as a video")
                                         : QStringLiteral("holds no video stream; describe the item as audio"));
        return false;
    }
    *milliseconds = input.format()->duration / kMicroseconds;
    return true;
}

// Writes the object under "files", the key that readRecord looks up.
bool MediaPacking::WriteRecord(QString *error) const
{
    QFile f(target.filePath(kRecord));
    const QByteArray text = QJsonDocument(QJsonObject{ { "files", record } }).toJson();
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        *error = QStringLiteral("%1: %2").arg(f.fileName(), f.errorString());
        return false;
    }
    return true;
}
