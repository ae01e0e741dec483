#pragma once

#include <QString>

// Where the remote services live. Initialised from the build settings; the application never
// changes them, tests point them at their loopback servers before they start anything.
namespace Hosts {
extern QString apiOrigin;   // scheme + host[:port] of the course service
extern QString publisher;   // 24 hex digits, sent as the `u` query key
extern QString cdnHost;     // progressive-fetch host, %1 = host number
extern QString dlDomain;    // scheduled-download domain
extern QString helpHost;    // help site
extern QString supportHost; // support site
}
