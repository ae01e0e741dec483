/*
 * Gives checked access to the fields of one JSON object and notes each key that is asked for. A
 * getter that meets a problem records it and still returns a usable value, so a caller can read
 * several fields in a row and test Ok once. Objects of one description share the error string, so
 * a problem in one makes Ok false for the others too. Finish has to come after the last getter.
 */
#include "descriptionfields.h"

#include <QFileInfo>
#include <QJsonValue>

namespace {
// Content-delivery numbers a mask can hold (bits 0 to 9).
constexpr int kHostNumbers = 10;
}

DescriptionFields::DescriptionFields(const QJsonObject &object, const QString &place, const QDir &base,
                                     QString *error)
    : object(object), place(place), base(base), error(error)
{
}

bool DescriptionFields::Fail(const QString &problem)
{
    // Later problems are dropped, since they may only follow from the first.
    if (error->isEmpty())
        *error = place + QStringLiteral(": ") + problem;
    return false;
}

QJsonValue DescriptionFields::Value(const QString &key)
{
    // The key is noted even when the object lacks it.
    asked.insert(key);
    return object.value(key);
}

QString DescriptionFields::Text(const QString &key, bool required)
{
    const QJsonValue v = Value(key);
    // A missing key is undefined, but a JSON null is not, so null is refused as a wrong type even
    // for an optional field. Trimming serves the test for emptiness only; the text is returned as
    // written.
    if (v.isUndefined() && required)
        Fail(QStringLiteral("\"%1\" is missing").arg(key));
    else if (!v.isUndefined() && !v.isString())
        Fail(QStringLiteral("\"%1\" must be a text").arg(key));
    else if (required && v.toString().trimmed().isEmpty())
        Fail(QStringLiteral("\"%1\" is empty").arg(key));
    return v.toString();
}

bool DescriptionFields::Flag(const QString &key)
{
    const QJsonValue v = Value(key);
    if (!v.isUndefined() && !v.isBool())
        Fail(QStringLiteral("\"%1\" must be true or false").arg(key));
    return v.toBool();
}

int DescriptionFields::Number(const QString &key, int low, int high, int fallback)
{
    const QJsonValue v = Value(key);
    if (v.isUndefined())
        return fallback;
    const double d = v.toDouble(-1.0);
    // Going through qint64 drops the fraction, so 2.5 becomes 2 and is refused, while 90.0 passes.
    // Both limits are allowed.
    if (!v.isDouble() || d != double(qint64(d)) || d < low || d > high) {
        Fail(QStringLiteral("\"%1\" must be a whole number from %2 to %3").arg(key).arg(low).arg(high));
        return fallback;
    }
    return int(d);
}

QJsonArray DescriptionFields::Array(const QString &key, bool required)
{
    const QJsonValue v = Value(key);
    if (v.isUndefined() && required)
        Fail(QStringLiteral("\"%1\" is missing").arg(key));
    else if (!v.isUndefined() && !v.isArray())
        Fail(QStringLiteral("\"%1\" must be a list").arg(key));
    return v.toArray();
}

int DescriptionFields::Hosts(const QString &key, int fallback)
{
    // A missing key takes the fallback, but an empty list is an error, as its mask stays 0.
    if (!Has(key))
        return fallback;
    int mask = 0;
    for (const QJsonValue &v : Array(key)) {
        const int n = v.toInt(-1);
        if (!v.isDouble() || n < 0 || n >= kHostNumbers || v.toDouble() != n)
            Fail(QStringLiteral("\"%1\" holds content-delivery numbers from 0 to %2").arg(key).arg(kHostNumbers - 1));
        else
            mask |= 1 << n;
    }
    if (mask == 0)
        Fail(QStringLiteral("\"%1\" names no content-delivery number").arg(key));
    return mask;
}

QString DescriptionFields::File(const QString &key, bool required)
{
    const QString name = Text(key, required);
    // After an earlier problem the disk is not consulted, and an optional field left out gives an
    // empty path without an error.
    if (!Ok() || name.isEmpty())
        return QString();
    return CheckedFile(name, QStringLiteral("\"%1\"").arg(key));
}

QString DescriptionFields::FileAt(const QJsonValue &value, const QString &what)
{
    if (!value.isString() || value.toString().isEmpty()) {
        Fail(what + QStringLiteral(" must be a file name"));
        return QString();
    }
    return CheckedFile(value.toString(), what);
}

QString DescriptionFields::CheckedFile(const QString &name, const QString &what)
{
    // A relative name is resolved against the base folder; an absolute one is used as it stands.
    const QFileInfo info(base.absoluteFilePath(name));
    if (!info.exists())
        Fail(QStringLiteral("%1: %2: no such file").arg(what, info.filePath()));
    else if (!info.isFile())
        Fail(QStringLiteral("%1: %2: not a file").arg(what, info.filePath()));
    else if (!info.isReadable())
        Fail(QStringLiteral("%1: %2: cannot be read").arg(what, info.filePath()));
    else
        return info.absoluteFilePath();
    return QString();
}

bool DescriptionFields::Finish()
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!asked.contains(it.key()))
            return Fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
    // Known keys alone are not enough: a problem recorded earlier by a getter also makes this
    // false.
    return Ok();
}
