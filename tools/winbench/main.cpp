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
            options.area = QSize(next.section('x', 0, 0).toInt(), next.section('x', 1, 1).toInt());
            ++i;
        } else if (arg == "--seconds") {
            options.seconds = next.toInt(), ++i;
        } else if (options.file.isEmpty() && !arg.startsWith("--")) {
            options.file = arg;
        } else {
            return false;
        }
    }
    return !options.file.isEmpty() && options.area.width() > 0 && options.area.height() > 0;
}

int main(int argc, char **argv)
{
    Startup::Policies();
    QApplication app(argc, argv);
    WinBenchOptions options;
    if (!Parse(app.arguments(), options)) {
        QTextStream(stderr) << "usage: kaverlon-winbench FILE [--gpu | --painter] [--area WxH] "
                               "[--seconds S]\n";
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
