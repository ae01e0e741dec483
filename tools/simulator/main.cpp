// kaverlon-simulator: the course service and the content-delivery hosts on loopback, for tests,
// benchmarks and the demo. See --help.

#include "cdnhost.h"
#include "courseservice.h"
#include "examdesk.h"
#include "coursestore.h"
#include "listener.h"
#include "mixedport.h"
#include "requestlog.h"
#include "simoptions.h"
#include "tlscert.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {
// Runs every connection on a thread of its own, so that stalled answers, however many, never
// keep a server from answering the next request.
class ThreadPerConnection : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override { std::thread(std::move(fn)).detach(); }
    // The process ends with its connections open (see main), so there is nothing to wait for.
    void shutdown() override {}
};

std::string hostList(const std::vector<int> &hosts)
{
    std::string out;
    for (int n : hosts)
        out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

// Keeps the order of o.hosts, because main uses an address's index to look up its host number.
std::vector<std::string> hostAddresses(const SimOptions &o)
{
    std::vector<std::string> out;
    for (int n : o.hosts)
        out.push_back(o.hostAddress(n));
    return out;
}

// Address reuse only: a port left in TIME_WAIT can be bound again at once, but a port another
// process listens on cannot (httplib's default also sets SO_REUSEPORT, with which a second
// simulator on the same port would start without a word and take half the connections).
void listenAlone(socket_t sock)
{
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Builds a plain or TLS server, ready for binding. The socket options must be in place before
// bindGroup binds it, and httplib takes ownership of the queue the factory returns.
template <class S, class... A>
std::unique_ptr<httplib::Server> makeServer(A &&...args)
{
    auto server = std::make_unique<S>(std::forward<A>(args)...);
    server->new_task_queue = [] { return new ThreadPerConnection; };
    server->set_socket_options(listenAlone);
    return server;
}

std::string taken(const std::string &what, int port)
{
    return "cannot listen on " + what + ":" + std::to_string(port)
        + (port > 0 ? " (is the port taken, by another kaverlon-simulator perhaps?)" : "");
}

bool prepareCert(const SimOptions &o, TlsCert &cert, std::string &certPath)
{
    if (!o.cert.empty()) {
        certPath = o.cert;
        return cert.load(o.cert, o.key);
    }
    std::vector<std::string> names = o.tlsNames;
    names.push_back("localhost");
    std::vector<std::string> addresses = hostAddresses(o);
    addresses.push_back("127.0.0.1");
    // The process id keeps simulators running side by side from overwriting each other's
    // certificate.
    certPath = o.certOut.empty() ? "/tmp/kaverlon-simulator-" + std::to_string(getpid()) + ".pem" : o.certOut;
    return cert.generate(names, addresses) && cert.writeCertificate(certPath);
}

int fail(const std::string &message)
{
    std::fprintf(stderr, "kaverlon-simulator: %s\n", message.c_str());
    return 2;
}

// sigwait needs both signals blocked beforehand, which blockSignals does; unblocked, they would
// end the process before the certificate is removed.
void waitForSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    int received = 0;
    sigwait(&set, &received);
}

// Must run before the first thread starts, since threads inherit the mask; one with SIGTERM
// unblocked could take the signal and end the process without the cleanup in main.
void blockSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A client that hangs up must cost one failed write, not the whole process.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef __linux__
    // Asks for SIGTERM when the parent dies, so a simulator does not outlive whatever started it
    // and still leaves through waitForSignal.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
}
}

// Everything that can fail comes first, so a wrong option or a taken port ends with status 2
// before any connection is served.
int main(int argc, char **argv)
{
    SimOptions o;
    std::string message;
    const SimOptions::Outcome outcome = SimOptions::parse(argc, argv, o, message);
    if (outcome == SimOptions::Help) {
        std::fputs(SimOptions::help(), stdout);
        return 0;
    }
    if (outcome == SimOptions::Invalid)
        return fail(message + " (see --help)");
    CourseStore store;
    if (!store.load(o.courses, message))
        return fail(message);
    blockSignals();

    ExamDesk exams(o.examWait);
    if (!o.examChecks.empty() && !exams.parse(o.examChecks, message))
        return fail(message);
    CourseService service(store, o.versionAnswer, exams, o.records);
    // Routes hold plain pointers to these hosts, so the map is filled before any server is built
    // and must keep them while servers run.
    std::map<int, std::unique_ptr<CdnHost>> hosts;
    for (int n : o.hosts)
        hosts[n] = std::make_unique<CdnHost>(n, store);
    for (const auto &[who, scenario] : o.scenarios) {
        if (who == "api")
            service.setScenario(scenario);
        // One behaviour per scenario, shared by every host it names, so a count under "*" runs
        // over all hosts together. A later entry replaces an earlier one: "*" and then "3" leaves
        // host 3 with its own.
        auto behaviour = std::make_shared<HostBehaviour>();
        behaviour->set(scenario);
        for (auto &[n, host] : hosts)
            if (who == "*" || who == std::to_string(n))
                host->setBehaviour(behaviour);
    }

    Listener listener;
    const int apiPort = listener.bindGroup({o.apiAddress}, o.apiPort, [&](size_t) {
        auto s = makeServer<httplib::Server>();
        service.attach(*s);
        return s;
    });
    if (apiPort < 0)
        return fail(taken(o.apiAddress, o.apiPort));
    const std::vector<std::string> addresses = hostAddresses(o);
    const int cdnPort = listener.bindGroup(addresses, o.cdnPort, [&](size_t i) {
        auto s = makeServer<httplib::Server>();
        hosts[o.hosts[i]]->attach(*s, "http");
        return s;
    });
    if (cdnPort < 0)
        return fail(taken(o.cdnPattern, o.cdnPort));

    std::string line = "listening api=http://" + o.apiAddress + ":" + std::to_string(apiPort) + " cdn="
        + o.cdnPattern + ":" + std::to_string(cdnPort) + " hosts=" + hostList(o.hosts);
    TlsCert cert;
    std::string certPath;
    MixedPort mixed;
    if (o.tlsPort >= 0) {
        if (!prepareCert(o, cert, certPath))
            return fail("cannot prepare the TLS certificate");
        const int tlsPort = listener.bindGroup(addresses, o.tlsPort, [&](size_t i) {
            auto s = makeServer<httplib::SSLServer>(cert.certificate(), cert.privateKey());
            hosts[o.hosts[i]]->attach(*s, "https");
            return s;
        });
        if (tlsPort < 0)
            return fail("TLS: " + taken(o.cdnPattern, o.tlsPort));
        line += " tls=" + o.cdnPattern + ":" + std::to_string(tlsPort) + " cert=" + certPath;
        // The mixed port relays to both other ports, so it needs TLS and comes after both are
        // bound.
        if (o.dlPort >= 0) {
            const int dlPort = mixed.bind(addresses, o.dlPort, cdnPort, tlsPort);
            if (dlPort < 0)
                return fail(taken(o.cdnPattern, o.dlPort));
            line += " dl=" + std::to_string(dlPort);
        }
    }
    RequestLog::line(line);
    listener.start();
    mixed.start();
    waitForSignal();
    // Removes only the file named here by default; a certificate that was given, or one written to
    // a path asked for, stays.
    if (o.tlsPort >= 0 && o.cert.empty() && o.certOut.empty())
        std::remove(certPath.c_str());
    // Open connections, stalled answers included, simply close with the process.
    std::fflush(stdout);
    // Detached threads still use the hosts and the service that main owns, so returning would
    // destroy these under them. _Exit runs no destructors and need not flush stdio, hence the
    // fflush before it.
    std::_Exit(0);
}
