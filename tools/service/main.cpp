// kaverlon-service: the course service a publisher runs, over course folders and a record
// store. See --help.

#include "cdntree.h"
#include "coursereport.h"
#include "coursestore.h"
#include "recordstore.h"
#include "serviceapi.h"
#include "serviceoptions.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {
// Seconds an idle kept-alive connection holds its thread.
constexpr time_t kKeepAliveSeconds = 2;
// Requests one connection may make before it makes room for the next: each request waits for a
// thread in the order it came, so a client that keeps posting cannot hold a thread from others.
constexpr size_t kKeepAliveRequests = 1;

int fail(const std::string &message)
{
    std::fprintf(stderr, "kaverlon-service: %s\n", message.c_str());
    return 2;
}

// Address reuse only: a port another process listens on cannot be taken.
void listenAlone(socket_t sock)
{
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

bool openStore(const ServiceOptions &o, std::unique_ptr<RecordStore> &store, std::string &message)
{
    DatabaseAddress address = DatabaseAddress::sqlite(QString::fromStdString(o.sqliteFile()));
    QString why;
    if (!o.database.empty() && !DatabaseAddress::postgres(QString::fromStdString(o.database), address, why)) {
        message = "--database: " + why.toStdString();
        return false;
    }
    if (!o.data.empty() && !QDir().mkpath(QString::fromStdString(o.data))) {
        message = o.data + ": cannot be made";
        return false;
    }
    store = std::make_unique<RecordStore>(address);
    if (!store->prepare(why)) {
        message = why.toStdString();
        return false;
    }
    return true;
}

int serve(const ServiceOptions &o, const CourseStore &courses, RecordStore &records)
{
    std::string message;
    if (!CdnTree::write(courses, o.cdnRoot(), message))
        return fail(message);
    const sigset_t stopping = stopSignals();
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    httplib::Server server;
    const size_t threads = static_cast<size_t>(o.threads);
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // The server listens with a backlog of 5, which drops connections when many clients come at
    // once; the socket gets the system's largest once it is bound.
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options([&listening](socket_t sock) {
        listenAlone(sock);
        listening = sock;
    });
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    server.set_keep_alive_max_count(kKeepAliveRequests);
    ServiceApi api(courses, records, o.versionAnswer);
    api.attach(server);
    const int port = o.port == 0 ? server.bind_to_any_port(o.address)
                                 : (server.bind_to_port(o.address, o.port) ? o.port : -1);
    if (port < 0)
        return fail("cannot listen on " + o.address + ":" + std::to_string(o.port) + " (is the port taken?)");
    ::listen(listening, SOMAXCONN);
    std::printf("listening api=http://%s:%d database=%s cdn=%s courses=%zu\n", o.address.c_str(), port,
                records.address().shown().toUtf8().constData(), o.cdnRoot().c_str(), courses.all().size());
    std::fflush(stdout);
    std::thread serving([&server] { server.listen_after_bind(); });
    int received = 0;
    sigwait(&stopping, &received);
    server.stop();
    serving.join();
    return 0;
}
}

int main(int argc, char **argv)
{
    // The SQL drivers are plugins, found through the application.
    QCoreApplication app(argc, argv);
    ServiceOptions o;
    std::string message;
    const ServiceOptions::Outcome outcome = ServiceOptions::parse(argc, argv, o, message);
    if (outcome == ServiceOptions::Help) {
        std::fputs(ServiceOptions::help(), stdout);
        return 0;
    }
    if (outcome == ServiceOptions::Invalid)
        return fail(message + " (see --help)");
    CourseStore courses;
    if (!courses.load(o.courses, message))
        return fail(message);
    std::unique_ptr<RecordStore> records;
    if (!openStore(o, records, message))
        return fail(message);
    if (o.report)
        return CourseReport::run(courses, *records, o.csv, message) ? 0 : fail(message);
    return serve(o, courses, *records);
}
