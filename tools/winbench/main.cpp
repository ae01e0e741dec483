/*
 * Turns the command line into one of two benchmark runs and prints its figures as a single line.
 * Either run is started first, then the event loop turns until the bench emits Finished, and only
 * then are the figures read. The exit code is 0 after a run, 1 when it could not start and 2 for
 * bad arguments.
 */
#include "coursebench.h"
#include "winbench.h"

#include "app/startup.h"

#include <QApplication>
#include <QTextStream>

// kaverlon-winbench FILE [--gpu | --painter] [--area WxH] [--seconds S]
static bool Parse(const QStringList &args, WinBenchOptions &options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (arg == "--gpu" || arg == "--painter") {
            options.gpu = arg == "--gpu";
        } else if (arg == "--area") {
            // A missing or malformed size converts to 0, which the final check rejects; "900x506"
            // gives 900 and 506.
            options.area = QSize(next.section('x', 0, 0).toInt(), next.section('x', 1, 1).toInt());
            ++i;
        } else if (arg == "--seconds") {
            // Text that is not a number becomes 0, which plays the whole file.
            options.seconds = next.toInt(), ++i;
        } else if (options.file.isEmpty() && !arg.startsWith("--")) {
            options.file = arg;
        } else {
            return false;
        }
    }
    return !options.file.isEmpty() && options.area.width() > 0 && options.area.height() > 0;
}

// kaverlon-winbench --course N: opens a stored course of N items instead of playing a file.
static int RunCourse(QApplication &app, int items)
{
    CourseBench bench(items);
    QObject::connect(&bench, &CourseBench::Finished, &app, &QApplication::quit);
    if (!bench.Run())
        return 1;
    app.exec();
    QTextStream(stdout) << bench.Figures() << "\n";
    return 0;
}

int main(int argc, char **argv)
{
    Startup::Policies();
    QApplication app(argc, argv);
    // Qt has already removed the options it handles itself, such as -platform, from this list.
    const QStringList args = app.arguments();
    // "--course 0" fails this test and then ends in the usage text, because Parse knows no such
    // option.
    if (args.size() == 3 && args[1] == "--course" && args[2].toInt() > 0)
        return RunCourse(app, args[2].toInt());
    WinBenchOptions options;
    if (!Parse(app.arguments(), options)) {
        QTextStream(stderr) << "usage: kaverlon-winbench FILE [--gpu | --painter] [--area WxH] "
                               "[--seconds S]\n       kaverlon-winbench --course N\n";
        return 2;
    }
    WinBench bench(options);
    QObject::connect(&bench, &WinBench::Finished, &app, &QApplication::quit);
    if (!bench.Run())
        return 1;
    app.exec();
    QTextStream(stdout) << bench.Figures() << "\n";
    return 0;
}
