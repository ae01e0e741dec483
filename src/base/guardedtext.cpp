#include "base/guardedtext.h"

#include <QMutexLocker>

GuardedText::GuardedText(const QString &text) : value(text) {}

GuardedText &GuardedText::operator=(const QString &text)
{
    QMutexLocker guard(&lock);
    value = text;
    return *this;
}

QString GuardedText::Get() const
{
    QMutexLocker guard(&lock);
    return value;
}
