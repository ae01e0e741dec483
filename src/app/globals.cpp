/*
 * Builds the course API's base address with platform, build and publisher as query parameters, at
 * start-up from BuildConfig and again from Hosts when BuildApi is called.
 */
#include "app/globals.h"

#include "app/buildconfig.h"
#include "app/hosts.h"

// Platform code of this build, as the course service knows it.
static constexpr int kPlatform = 2;

static QString ApiFrom(const QString &origin, const QString &publisher)
{
    return origin + QStringLiteral("/?p=%1&v=%2&u=%3").arg(kPlatform).arg(BUILD).arg(publisher);
}

QString API = ApiFrom(QString::fromUtf8(BuildConfig::apiOrigin), QString::fromUtf8(BuildConfig::publisher));

const QStringList langs = {QStringLiteral("Arabic"), QStringLiteral("English"), QStringLiteral("Farsi"),
                           QStringLiteral("Kurdi")};

// A copy of API taken before this call keeps the old address.
void BuildApi() { API = ApiFrom(Hosts::apiOrigin, Hosts::publisher); }
