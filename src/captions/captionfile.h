#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// Where an item's caption tracks live: "<item id>.<language>.vtt" beside its media, in the course
// folder and on the content-delivery hosts, the language an IETF tag such as "en" or "fa-IR".
// The course document lists an item's languages in its "captions" array. Everything here comes
// from a document: a tag that is not one (a path, "..", an empty or overlong name) names no file.
class CaptionFile
{
public:
    static const char *const kField; // "captions"
    // Longest language tag taken.
    static const int kLongestTag = 35;

    static bool IsLanguage(const QString &tag);
    // The track's file name; empty for an id that is not 12 bytes or a tag that is no language.
    static QString Name(const QByteArray &id, const QString &language);
    // The track's path inside `folder`; empty where Name is.
    static QString Path(const QString &folder, const QByteArray &id, const QString &language);
    // The languages an item's "captions" field lists, each once and in its order; what is not a
    // language (another type, a path) is left out.
    static QStringList Languages(const QJsonValue &field);
    // The languages in the order a learner is offered them: `first` (the interface's) when the
    // item has it, then the rest as listed. A tag matches its own language's regional forms.
    static QStringList Ordered(const QStringList &languages, const QString &first);
    // The tag's primary language in lower case ("fa-IR" -> "fa").
    static QString Primary(const QString &tag);
    // The language tag of an interface language ("Farsi" -> "fa").
    static QString InterfaceTag(const QString &interfaceLanguage);
};
