/*
 * Checks language tags and builds the names of caption tracks from them. Name refuses a tag that
 * IsLanguage rejects and Path builds on Name, so a tag holding a slash or a dot yields an empty
 * path. Languages filters a document's list with the same test, and Ordered compares tags by their
 * primary language to put the preferred ones first.
 */
#include "captions/captionfile.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>

const char *const CaptionFile::kField = "captions";

namespace {
// Bytes of an item id.
constexpr int kIdBytes = 12;
}

bool CaptionFile::IsLanguage(const QString &tag)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{1,8}(?:-[A-Za-z0-9]{1,8})*$"));
    return tag.size() <= kLongestTag && re.match(tag).hasMatch();
}

QString CaptionFile::Name(const QByteArray &id, const QString &language)
{
    if (id.size() != kIdBytes || !IsLanguage(language))
        return QString();
    // Twelve bytes give 24 hex digits, followed by an ending such as ".fa-IR.vtt".
    return QString::fromLatin1(id.toHex()) + QChar('.') + language + QStringLiteral(".vtt");
}

QString CaptionFile::Path(const QString &folder, const QByteArray &id, const QString &language)
{
    const QString name = Name(id, language);
    if (name.isEmpty() || folder.isEmpty())
        return QString();
    return QDir(folder).filePath(name);
}

QStringList CaptionFile::Languages(const QJsonValue &field)
{
    QStringList out;
    // A field that is no array gives no rounds, and a value that is no string reads as empty text,
    // which IsLanguage rejects.
    for (const QJsonValue &value : field.toArray()) {
        const QString tag = value.toString();
        // Tags differing only in case count as one, and the first spelling stays: "en", "EN" gives
        // "en".
        if (IsLanguage(tag) && !out.contains(tag, Qt::CaseInsensitive))
            out.append(tag);
    }
    return out;
}

QString CaptionFile::InterfaceTag(const QString &interfaceLanguage)
{
    if (interfaceLanguage == QLatin1String("Farsi"))
        return QStringLiteral("fa");
    if (interfaceLanguage == QLatin1String("Arabic"))
        return QStringLiteral("ar");
    if (interfaceLanguage == QLatin1String("Kurdi"))
        return QStringLiteral("ckb");
    return QStringLiteral("en");
}

QString CaptionFile::Primary(const QString &tag)
{
    return tag.section(QChar('-'), 0, 0).toLower();
}

QStringList CaptionFile::Ordered(const QStringList &languages, const QString &first)
{
    QStringList out;
    // Two passes keep the listed order within each group: en, fa-IR, fa with `first` "fa" becomes
    // fa-IR, fa, en.
    for (const QString &tag : languages)
        if (Primary(tag) == Primary(first))
            out.append(tag);
    for (const QString &tag : languages)
        if (!out.contains(tag))
            out.append(tag);
    return out;
}
