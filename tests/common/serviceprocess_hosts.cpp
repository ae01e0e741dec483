#include "serviceprocess.h"

#include "base/globals.h"
#include "base/hosts.h"

#include <QDebug>

// Apart from the rest of ServiceProcess: the application's deployment values are linked only by
// the suites built on the widget layers (kaverlon_testkit_app).
void ServiceProcess::pointHosts() const
{
    Hosts::apiOrigin = api;
    BuildApi();
}

std::unique_ptr<ServiceProcess> ServiceProcess::forPlayer(const QString &courseFolder)
{
    auto service = std::make_unique<ServiceProcess>(QStringList{"--course", courseFolder});
    if (!service->start())
        qWarning() << service->error();
    service->pointHosts();
    return service;
}
