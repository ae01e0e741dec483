// kaverlon-qiro: packs media files into ".qiro" files and shows what the reader makes of one.

#include "qirotool.h"

#include <QStringList>

extern "C" {
#include <libavutil/log.h>
}

static const char kUsage[] =
    "usage: kaverlon-qiro pack IN OUT [--low]\n"
    "       kaverlon-qiro info FILE\n"
    "       kaverlon-qiro packets FILE\n"
    "       kaverlon-qiro seek FILE TIMESTAMP_US FLAGS [FROM]\n";

// The whole text must be a decimal number: "12x" gives false and sets the value to 0.
static bool toNumber(const QString &text, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

// Each command is tried with its exact argument count, and whatever matches none falls through to
// the usage text and status 2. value(0) gives an empty string for an empty list, so no arguments
// also end there. Otherwise the tool's result is the exit status.
static int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QiroTool tool(out, err);
    const QString command = args.value(0);
    if (command == QLatin1String("pack") && (args.size() == 3 || (args.size() == 4 && args[3] == QLatin1String("--low"))))
        return tool.pack(args[1], args[2], args.size() == 4);
    if (command == QLatin1String("info") && args.size() == 2)
        return tool.info(args[1]);
    if (command == QLatin1String("packets") && args.size() == 2)
        return tool.packets(args[1]);
    qint64 timestamp, flags, from = 0;
    // The size tests come before the indexing, and FROM is parsed only when given, staying 0
    // otherwise.
    if (command == QLatin1String("seek") && (args.size() == 4 || args.size() == 5) && toNumber(args[2], &timestamp)
        && toNumber(args[3], &flags) && (args.size() == 4 || toNumber(args[4], &from)))
        return tool.seek(args[1], timestamp, int(flags), from);
    err << kUsage;
    return 2;
}

int main(int argc, char *argv[])
{
    av_log_set_level(AV_LOG_QUIET);
    QStringList args;
    // No QCoreApplication exists here to supply the arguments, so they are decoded by hand.
    for (int i = 1; i < argc; i++)
        args << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return run(args, out, err);
}
