#include "serviceprocess.h"

#include "base/hosts.h"

// Apart from the rest of ServiceProcess: the application's deployment values are linked only by
// the suites built on the widget layers (kaverlon_testkit_app).
void ServiceProcess::pointHosts() const
{
    Hosts::apiOrigin = api;
}
