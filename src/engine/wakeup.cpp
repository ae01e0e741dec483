#include "engine/wakeup.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

void Wakeup::Sleep(int boundMs)
{
    QMutexLocker lock(&mutex);
    const QDeadlineTimer deadline(boundMs);
    while (!woken && !deadline.hasExpired())
        condition.wait(&mutex, deadline);
    woken = false;
}

void Wakeup::Wake()
{
    QMutexLocker lock(&mutex);
    woken = true;
    condition.wakeAll();
}
