/*
 * Reads a course description from its JSON file into a CourseDescription and derives the ids used
 * for the course and its parts. Read parses the file, takes the course's own fields through
 * DescriptionFields, then hands the items and segments to one EntryReader, which appends to the
 * entries of the same object. The caller's error string must be empty at the start, because an
 * empty string is what counts as success so far. When Read fails, the output may be partly filled.
 */
#include "coursedescription.h"

#include "descriptionfields.h"
#include "entryreader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {
// Bytes of an identifier.
constexpr int kIdBytes = 12;
// Content-delivery number of media files when the description names none.
constexpr int kDefaultHost = 0;

// The line and column of a character offset, for parse errors.
QString lineAndColumn(const QByteArray &text, int offset)
{
    const QByteArray before = text.left(offset);
    const int line = before.count('\n') + 1;
    const int column = offset - (before.lastIndexOf('\n') + 1) + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

bool parse(const QString &file, QJsonObject *out, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(file, f.errorString());
        return false;
    }
    const QByteArray text = f.readAll();
    QJsonParseError problem;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &problem);
    if (problem.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: %2: %3").arg(file, lineAndColumn(text, problem.offset), problem.errorString());
        return false;
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("%1: the description must be one JSON object").arg(file);
        return false;
    }
    *out = doc.object();
    return true;
}

}

QByteArray CourseDescription::Id(const QString &scope, const QString &name)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{24}$"));
    if (hex.match(name).hasMatch())
        return QByteArray::fromHex(name.toLatin1());
    // The newline keeps scope and name apart, so "ab" with "c" and "a" with "bc" hash differently.
    return QCryptographicHash::hash((scope + QLatin1Char('\n') + name).toUtf8(), QCryptographicHash::Sha256)
        .left(kIdBytes);
}

QString CourseDescription::Key() const
{
    return QString::fromLatin1(lid.toHex() + '-' + cid.toHex());
}

bool CourseDescription::Read(const QString &file, CourseDescription *out, QString *error)
{
    QJsonObject root;
    out->file = file;
    if (!parse(file, &root, error))
        return false;
    const QDir base = QFileInfo(file).absoluteDir();
    DescriptionFields fields(root, file, base, error);
    const QString course = fields.Text(QStringLiteral("id"), true);
    const QString library = fields.Text(QStringLiteral("library"));
    out->cid = Id(QStringLiteral("course"), course);
    // Without a library the course's name is used, but under another scope, so a hashed lid still
    // differs from the cid. A name of 24 hex digits gives the same bytes for both.
    out->lid = Id(QStringLiteral("library"), library.isEmpty() ? course : library);
    out->title = fields.Text(QStringLiteral("title"), true);
    out->description = fields.Text(QStringLiteral("description"));
    out->access = fields.Text(QStringLiteral("access")).toLower();
    static const QRegularExpression access(QStringLiteral("^[0-9a-f]{32}$"));
    if (fields.Ok() && !out->access.isEmpty() && !access.match(out->access).hasMatch())
        return fields.Fail(QStringLiteral("\"access\" must be 32 hexadecimal digits"));
    const int hosts = fields.Hosts(QStringLiteral("hosts"), 1 << kDefaultHost);
    const QJsonArray items = fields.Array(QStringLiteral("items"));
    const QJsonArray segments = fields.Array(QStringLiteral("segments"));
    // The cid must be set by now, since the reader mixes it into the ids of entries and questions.
    EntryReader reader(out, base, hosts, error);
    out->picture = reader.Picture(fields, fields.File(QStringLiteral("picture")), QStringLiteral("\"picture\""));
    // Finish comes after the last getter, or keys not yet asked for would be refused as unknown.
    // Loose items are read before the segments, so they stand ahead of the first segment.
    if (!fields.Finish() || !reader.Items(items, QString()))
        return false;
    for (int i = 0; i < segments.size(); ++i)
        if (!reader.Segment(segments[i], i))
            return false;
    if (out->entries.isEmpty())
        return fields.Fail(QStringLiteral("the course has no segments and no items"));
    return true;
}
