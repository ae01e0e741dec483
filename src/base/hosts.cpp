#include "base/hosts.h"

#include "buildconfig.h"

namespace Hosts {
QString apiOrigin = QString::fromUtf8(BuildConfig::apiOrigin);
QString publisher = QString::fromUtf8(BuildConfig::publisher);
QString cdnHost = QString::fromUtf8(BuildConfig::cdnHost);
QString dlDomain = QString::fromUtf8(BuildConfig::dlDomain);
QString helpHost = QString::fromUtf8(BuildConfig::helpHost);
QString supportHost = QString::fromUtf8(BuildConfig::supportHost);
}
