// kaverlon-servicebench: reliability and load figures of kaverlon-service. See --help.

#include "postgresserver.h"
#include "servicebench.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
const char kHelp[] =
    R"(Usage: kaverlon-servicebench --service PROGRAM --course DIR [options]

Starts kaverlon-service instances on free loopback ports over the course folder, posts records
from many clients at once (each record posted again until it is acknowledged, as the player's
queue does), kills instances with SIGKILL along the way and starts them again, then checks the
database. Prints one line of figures:
  records=N clients=C instances=I kills=K seconds=S posts=P failed_posts=F rps=R p50_ms=A
  p99_ms=B stored=ROWS missing=M extra=E exactly_once=yes|no
and exits 0 only when every acknowledged record is stored exactly once and nothing else is.

  --service PROGRAM    The kaverlon-service program.
  --course DIR         A course folder; the records carry its lid and cid.
  --data DIR           The instances' data folder (default: a temporary one).
  --database ADDRESS   A postgresql:// address to store in (default: SQLite in the data folder).
  --postgres           Store in a throwaway PostgreSQL server started for the run.
  --records N          Records to post (default 10000).
  --clients N          Clients posting at once (default 50).
  --kills N            SIGKILLs spread over the run (default 0).
  --instances N        Service instances sharing the database, clients spread over them (default 1).
  --threads N          Each instance's --threads (default 32).
)";

bool number(const char *text, int &out)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 10000000)
        return false;
    out = static_cast<int>(value);
    return true;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "kaverlon-servicebench: %s\n", message.toLocal8Bit().constData());
    return 2;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ServiceBench::Settings s;
    bool postgres = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--postgres") {
            postgres = true;
            continue;
        }
        if (i + 1 >= argc)
            return fail(QString::fromStdString("missing value or unknown option: " + arg));
        const char *value = argv[++i];
        bool ok = true;
        if (arg == "--service")
            s.service = value;
        else if (arg == "--course")
            s.course = value;
        else if (arg == "--data")
            s.data = value;
        else if (arg == "--database")
            s.database = value;
        else if (arg == "--records")
            ok = number(value, s.records);
        else if (arg == "--clients")
            ok = number(value, s.clients) && s.clients > 0;
        else if (arg == "--kills")
            ok = number(value, s.kills);
        else if (arg == "--instances")
            ok = number(value, s.instances) && s.instances > 0;
        else if (arg == "--threads")
            ok = number(value, s.threads) && s.threads > 0;
        else
            return fail(QString::fromStdString("unknown option: " + arg));
        if (!ok)
            return fail(QString::fromStdString("not a valid value for " + arg));
    }
    if (s.service.isEmpty() || s.course.isEmpty())
        return fail("--service and --course are needed (see --help)");
    QTemporaryDir scratch;
    if (s.data.isEmpty())
        s.data = scratch.path();
    PostgresServer server;
    QString why;
    if (postgres) {
        if (!server.start(why))
            return fail(why);
        s.database = server.address();
    }
    ServiceBench bench(s);
    ServiceBench::Figures f;
    if (!bench.run(f, why))
        return fail(why);
    const bool once = f.missing == 0 && f.extra == 0 && f.acknowledged == s.records;
    std::printf("records=%d clients=%d instances=%d kills=%d seconds=%.2f posts=%lld failed_posts=%lld rps=%.0f "
                "p50_ms=%.2f p99_ms=%.2f stored=%lld missing=%lld extra=%lld exactly_once=%s\n",
                s.records, s.clients, s.instances, f.kills, f.seconds, f.posts, f.failedPosts,
                f.seconds > 0 ? f.acknowledged / f.seconds : 0.0, f.p50Ms, f.p99Ms, f.stored, f.missing, f.extra,
                once ? "yes" : "no");
    return once ? 0 : 1;
}
