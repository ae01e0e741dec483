#include "simulator.h"

#include "base/hosts.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

// Kept apart from the rest of Simulator: these reach the application's deployment values, which
// only the suites built on the widget layers link (kaverlon_testkit_app).
void Simulator::pointHosts() const
{
    Hosts::apiOrigin = api;
    Hosts::cdnHost = cdn;
}

bool Simulator::pointDlHosts() const
{
    QFile pem(cert);
    if (dl.isEmpty() || !pem.open(QIODevice::ReadOnly))
        return false;
    // Every throwaway certificate has the same subject: trust only this simulator's, next to the
    // system's own authorities, or verification may pick an earlier simulator's.
    static const QList<QSslCertificate> system = QSslConfiguration::defaultConfiguration().caCertificates();
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.setCaCertificates(system + QSslCertificate::fromData(pem.readAll()));
    QSslConfiguration::setDefaultConfiguration(trusting);
    Hosts::dlDomain = dlDomain + ":" + dl;
    return true;
}
