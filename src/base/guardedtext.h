#pragma once

#include <QMutex>
#include <QString>

// A text setting that the main thread writes while engine threads read it.
// Every read returns a copy taken under the lock, so a reader never sees a half-assigned string.
// Writers use assignment (`CONFS->adevice = name;`), readers call Get() or convert to QString.
class GuardedText
{
public:
    explicit GuardedText(const QString &text = QString());
    GuardedText(const GuardedText &) = delete;
    GuardedText &operator=(const GuardedText &) = delete;

    GuardedText &operator=(const QString &text);
    QString Get() const;
    operator QString() const { return Get(); }

private:
    mutable QMutex lock;
    QString value;
};
