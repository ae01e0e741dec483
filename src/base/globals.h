#pragma once

#include "buildconfig.h"

#include <QString>
#include <QStringList>

// Build number: the last component of the application version.
constexpr int BUILD = BuildConfig::build;

// The course service's base address with its fixed query (p = platform, v = build, u = publisher).
// Every request to the course service starts from this string.
extern QString API;
// The interface languages; each is also the base name of a translation catalogue.
extern const QStringList langs;
// A language of `langs` as it names itself ("English", "فارسی", ...), which the language lists
// show; the language's own name for one they do not know.
QString LanguageName(const QString &language);

// Rebuilds API from Hosts::apiOrigin and Hosts::publisher. Start-up calls it first; a test that
// repoints Hosts calls it again.
void BuildApi();
