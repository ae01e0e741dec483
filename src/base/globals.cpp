#include "base/globals.h"

#include "base/hosts.h"

#include <QHash>
#include <QTranslator>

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
    // Each catalogue carries its own language's name, written in that language.
    static const char *const kOwnName = QT_TRANSLATE_NOOP("Language", "Language Own Name");
    static QHash<QString, QString> names;
    auto known = names.constFind(language);
    if (known != names.constEnd())
        return *known;
    QTranslator catalogue;
    QString name;
    if (catalogue.load(QStringLiteral(":/qm/") + language + QStringLiteral(".qm")))
        name = catalogue.translate("Language", kOwnName);
    return *names.insert(language, name.isEmpty() ? language : name);
}

void BuildApi() { API = ApiFrom(Hosts::apiOrigin, Hosts::publisher); }
