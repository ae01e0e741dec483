#include "base/globals.h"

#include "base/hosts.h"

#include <QHash>

static QString ApiFrom(const QString &origin, const QString &publisher)
{
    return origin + QStringLiteral("/?p=%1&v=%2&u=%3").arg(BuildConfig::platform).arg(BUILD).arg(publisher);
}

QString API = ApiFrom(QString::fromUtf8(BuildConfig::apiOrigin), QString::fromUtf8(BuildConfig::publisher));

static QStringList Languages()
{
    QStringList names;
    for (const char *name : BuildConfig::languages)
        names.append(QString::fromLatin1(name));
    return names;
}

const QStringList langs = Languages();

QString LanguageName(const QString &language)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("Arabic"), QStringLiteral("العربية")},
        {QStringLiteral("English"), QStringLiteral("English")},
        {QStringLiteral("Farsi"), QStringLiteral("فارسی")},
        {QStringLiteral("Kurdi"), QStringLiteral("کوردی")},
    };
    return names.value(language, language);
}

void BuildApi() { API = ApiFrom(Hosts::apiOrigin, Hosts::publisher); }
