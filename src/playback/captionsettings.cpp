/*
 * Keeps three caption preferences as text rows in a table of the application's default SQL
 * connection, which has to be open before the constructor runs. The constructor loads the rows
 * into members, so the getters need no query. A setter drops a value that changes nothing, then
 * updates the member, writes the row and announces last, so a slot reads the new value.
 */
#include "playback/captionsettings.h"

#include "captions/captionfile.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kShown = QStringLiteral("shown");
const QString kSize = QStringLiteral("size");
const QString kLanguage = QStringLiteral("language");
}

CaptionSettings::CaptionSettings(QObject *parent) : QObject(parent)
{
    QSqlQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS caption_settings (key TEXT PRIMARY KEY, value TEXT)"));
    shown = Read(kShown) == QLatin1String("1");
    const int stored = Read(kSize).toInt();
    // The empty test keeps a missing row from parsing to 0, which is Small. A stored 7 is cut to
    // Large.
    size = Read(kSize).isEmpty() ? Medium : Size(qBound(int(Small), stored, int(Large)));
    const QString tag = Read(kLanguage);
    language = CaptionFile::IsLanguage(tag) ? tag : QString();
}

QString CaptionSettings::Read(const QString &key) const
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT value FROM caption_settings WHERE key = ?"));
    query.addBindValue(key);
    // A failed query and a missing row both give an empty string, so callers fall back to their
    // defaults either way.
    return query.exec() && query.next() ? query.value(0).toString().left(CaptionFile::kLongestTag) : QString();
}

void CaptionSettings::Store(const QString &key, const QString &value)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO caption_settings (key, value) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(value);
    query.exec();
}

void CaptionSettings::SetShown(bool on)
{
    if (on == shown)
        return;
    shown = on;
    Store(kShown, on ? QStringLiteral("1") : QStringLiteral("0"));
    emit Changed();
}

void CaptionSettings::SetTextSize(int value)
{
    const Size bounded = Size(qBound(int(Small), value, int(Large)));
    if (bounded == size)
        return;
    size = bounded;
    Store(kSize, QString::number(size));
    emit Changed();
}

void CaptionSettings::SetLanguage(const QString &tag)
{
    if (!CaptionFile::IsLanguage(tag) || tag == language)
        return;
    language = tag;
    Store(kLanguage, tag);
    emit Changed();
}
