#include "bench.h"
#include "captionsbench.h"
#include "preview.h"
#include "scheduled.h"

#include <QApplication>
#include <QTextStream>

// kaverlon-bench FILE [--rate R] [--gpu | --painter] [--box WxH] [--seconds S] [--seeks N]
//                [--cdn PATTERN [--pcache MIB]] [--trace] [--skip-silence]
// --cdn fetches FILE as it plays from a kaverlon-simulator serving FILE's folder (PATTERN is its
// content-delivery host pattern, e.g. 127.0.0.%1:47810; FILE must be named by a 24-digit hex id),
// starting from an empty local copy; first_frame_ms then includes the wait for bytes.
// --trace prints, before the figures, when each step between Decoder::Start and the first
// pictures and sound was reached (StartTrace), one line a step.
// --skip-silence plays quiet stretches faster and adds silence_saved_s (tools/bench/silence.sh
// makes a clip of speech with pauses).
// kaverlon-bench --scheduled DOMAIN FILE times the scheduled downloader instead (see scheduled.h).
// kaverlon-bench --preview FILE measures the seek bar's pictures while hovering (see preview.h).
// kaverlon-bench --captions times reading caption tracks and searching transcripts (see captionsbench.h).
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
        } else if (arg == "--cdn") {
            options.cdn = next, ++i;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--skip-silence") {
            options.skipSilence = true;
        } else if (arg == "--pcache") {
            options.pcache = next.toInt(), ++i;
        } else if (options.file.isEmpty() && !arg.startsWith("--")) {
            options.file = arg;
        } else {
            return false;
        }
    }
    return !options.file.isEmpty() && options.rate >= 0.5 && options.rate <= 4.0 && options.pcache >= 1 &&
           options.pcache <= 100 && (options.cdn.isEmpty() || options.cdn.contains("%1"));
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "--scheduled") {
        if (args.size() != 4) {
            QTextStream(stderr) << "usage: kaverlon-bench --scheduled DOMAIN FILE\n";
            return 2;
        }
        return RunScheduled(args[2], args[3]);
    }
    if (args.value(1) == "--preview") {
        if (args.size() != 3) {
            QTextStream(stderr) << "usage: kaverlon-bench --preview FILE\n";
            return 2;
        }
        return RunPreview(args[2]);
    }
    if (args.value(1) == "--captions")
        return RunCaptions();
    BenchOptions options;
    QTextStream out(stdout);
    if (!Parse(app.arguments(), options)) {
        QTextStream(stderr) << "usage: kaverlon-bench FILE [--rate R] [--gpu | --painter] "
                               "[--box WxH] [--seconds S] [--seeks N] [--cdn PATTERN [--pcache MIB]] [--trace] "
                               "[--skip-silence]\n";
        return 2;
    }
    Bench bench(options);
    QObject::connect(&bench, &Bench::Finished, &app, &QApplication::quit);
    if (!bench.Run())
        return 1;
    app.exec();
    if (options.trace)
        out << bench.Trace();
    out << bench.Figures() << "\n";
    return 0;
}
