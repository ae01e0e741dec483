#include "serviceoptions.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int kMaxThreads = 1024;

const char kHelp[] =
    R"(Usage: kaverlon-service --courses DIR --data DIR [options]
       kaverlon-service report (--data DIR | --database ADDRESS) [--courses DIR] [--csv FILE]

Serves courses built by kaverlon-course as the player's course service: course documents,
pictures, the files of files pages, online exam checks and the version answer, and stores every
viewing record and exam result it accepts before it answers (a record posted twice is stored
once). Bodies over 64 KiB, records that are not whole records and unknown kinds get 400 and
store nothing; records of courses it does not serve get 404.

The media themselves are served by a web server from DATA/cdn, which holds for every course a
link LID/ACCESS/CID to its folder (made afresh at every start); dist/nginx/kaverlon.conf is an
nginx configuration for it.

The first output line names what it serves:
  listening api=http://ADDRESS:PORT database=WHERE cdn=FOLDER courses=N

Options:
  --courses DIR        A folder of course folders (every folder in it holding course.json).
  --course DIR         One course folder (repeatable; with or instead of --courses).
  --data DIR           Where the records are kept (DIR/records.db, SQLite in write-ahead
                       logging) and the content-delivery links (DIR/cdn). Made when missing.
  --database ADDRESS   Keep the records in PostgreSQL instead:
                       postgresql://USER:PASSWORD@HOST:PORT/DATABASE[?OPTION=VALUE...]
                       Several instances may share one database.
  --address ADDR       Address to listen on (default 127.0.0.1).
  --port PORT          Port to listen on (default 47801; 0 = a free port chosen now).
  --threads N          Requests answered at once (default 32; with PostgreSQL, one connection
                       each).
  --version TEXT       The version answer: OLDEST-NEWEST supported build (default "31-31").
  --help               Show this text.

report: prints, per course, its learners, the items watched, the minutes watched and every
exam's results with the share that passed; --courses names the courses and their exams (pass
marks come from the course documents). --csv FILE also writes every record as CSV.

The service runs until it receives SIGINT or SIGTERM, and finishes the requests it has begun.
)";

bool toInt(const std::string &text, int &out)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoi(text);
    return true;
}

// Every folder in `parent` that holds a course description.
bool courseFolders(const std::string &parent, std::vector<std::string> &out, std::string &message)
{
    const QDir dir(QString::fromStdString(parent));
    if (!dir.exists()) {
        message = parent + ": not a folder";
        return false;
    }
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(entry.filePath() + "/course.json"))
            out.push_back(entry.filePath().toStdString());
    return true;
}
}

const char *ServiceOptions::help()
{
    return kHelp;
}

ServiceOptions::Outcome ServiceOptions::parse(int argc, char **argv, ServiceOptions &out, std::string &message)
{
    int first = 1;
    if (argc > 1 && std::string(argv[1]) == "report") {
        out.report = true;
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return Help;
        if (i + 1 >= argc) {
            message = "unknown option or missing value: " + arg;
            return Invalid;
        }
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--courses")
            ok = courseFolders(value, out.courses, message);
        else if (arg == "--course")
            out.courses.push_back(value);
        else if (arg == "--data")
            out.data = value;
        else if (arg == "--database")
            out.database = value;
        else if (arg == "--csv" && out.report)
            out.csv = value;
        else if (arg == "--address" && !out.report)
            out.address = value;
        else if (arg == "--port" && !out.report)
            ok = toInt(value, out.port) && out.port <= 65535;
        else if (arg == "--threads" && !out.report)
            ok = toInt(value, out.threads) && out.threads > 0 && out.threads <= kMaxThreads;
        else if (arg == "--version" && !out.report)
            out.versionAnswer = value;
        else {
            message = "unknown option: " + arg;
            return Invalid;
        }
        if (!ok) {
            if (message.empty())
                message = "not a valid value for " + arg + ": " + value;
            return Invalid;
        }
    }
    if (out.report ? out.data.empty() && out.database.empty() : out.data.empty()) {
        message = out.report ? "report needs --data or --database" : "--data is needed";
        return Invalid;
    }
    return Run;
}
