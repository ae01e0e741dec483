#pragma once

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

// The fields of one object of a course description. Every getter checks the type of its field
// and keeps the first problem found, prefixed with the object's place; Finish refuses the keys
// that nobody asked for, so a misspelt key is an error rather than silently ignored.
class DescriptionFields
{
public:
    DescriptionFields(const QJsonObject &object, const QString &place, const QDir &base, QString *error);

    QString Text(const QString &key, bool required = false);
    bool Flag(const QString &key);
    // A whole number between low and high; `fallback` when the key is missing.
    int Number(const QString &key, int low, int high, int fallback = 0);
    QJsonArray Array(const QString &key, bool required = false);
    QJsonValue Value(const QString &key);
    // The absolute path of the file the field names (relative to the description's folder),
    // checked to be a readable file; empty when the key is missing.
    QString File(const QString &key, bool required = false);
    // The same for one element of an array field.
    QString FileAt(const QJsonValue &value, const QString &what);
    // A list of content-delivery numbers (0 to 9) as a bit mask; `fallback` when the key is missing.
    int Hosts(const QString &key, int fallback);
    bool Has(const QString &key) const { return object.contains(key); }

    // Refuses unknown keys; true when no problem was found so far.
    bool Finish();
    // Records a problem of this object; always false.
    bool Fail(const QString &problem);
    bool Ok() const { return error->isEmpty(); }
    const QString &Place() const { return place; }

private:
    QString CheckedFile(const QString &name, const QString &what);

    QJsonObject object;
    QString place;
    QDir base;
    QString *error;
    QSet<QString> asked;
};
