#include "bench.h"

#include <QApplication>
#include <QTextStream>

// kaverlon-bench FILE [--rate R] [--gpu | --painter] [--box WxH] [--seconds S] [--seeks N]
namespace {
bool Parse(const QStringList &args, BenchOptions &options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (arg == "--rate") {
            options.rate = next.toDouble(), ++i;
        } else if (arg == "--gpu" || arg == "--painter") {
            options.gpu = arg == "--gpu";
        } else if (arg == "--box") {
            options.boxWidth = next.section('x', 0, 0).toInt();
            options.boxHeight = next.section('x', 1, 1).toInt(), ++i;
        } else if (arg == "--seconds") {
            options.seconds = next.toDouble(), ++i;
        } else if (arg == "--seeks") {
            options.seeks = next.toInt(), ++i;
        } else if (options.file.isEmpty() && !arg.startsWith("--")) {
            options.file = arg;
        } else {
            return false;
        }
    }
    return !options.file.isEmpty() && options.rate >= 0.5 && options.rate <= 4.0;
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchOptions options;
    QTextStream out(stdout);
    if (!Parse(app.arguments(), options)) {
        QTextStream(stderr) << "usage: kaverlon-bench FILE [--rate R] [--gpu | --painter] "
                               "[--box WxH] [--seconds S] [--seeks N]\n";
        return 2;
    }
    Bench bench(options);
    QObject::connect(&bench, &Bench::Finished, &app, &QApplication::quit);
    if (!bench.Run())
        return 1;
    app.exec();
    out << bench.Figures() << "\n";
    return 0;
}
