// kaverlon-recordbench [--stops N] [--folder DIR]: what a viewing record costs. Builds the real
// window in a throw-away home (on DIR's file system when given), then stops a media item N
// times after two watched intervals, timing each stop, which returns once the record's row is
// stored and synced, the bare insert of the same envelope, and the position write made every
// 10 seconds of playback. Posts go to a port where
// nothing listens, so every row stays. Prints the median, the 95th percentile and the maximum
// in milliseconds, and the database's durability settings.

#include "base/database.h"
#include "base/hosts.h"
#include "app/startup.h"
#include "app/uploads.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "playback/playback.h"
#include "library/wmedia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

// Stops timed when --stops is not given.
static constexpr int kDefaultStops = 200;

static QString Figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double part) { return ms[std::min(ms.size() - 1, size_t(part * ms.size()))]; };
    return QString("median %1 ms, p95 %2 ms, max %3 ms")
        .arg(at(0.5), 0, 'f', 3)
        .arg(at(0.95), 0, 'f', 3)
        .arg(ms.back(), 0, 'f', 3);
}

static std::vector<double> Time(int times, const std::function<void()> &step)
{
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return ms;
}

static QString Pragma(const QString &name)
{
    QSqlQuery query("PRAGMA " + name);
    return query.next() ? query.value(0).toString() : "?";
}

// Stores the language as a previous run would have, so that start-up does not ask for it.
static void ChooseLanguage()
{
    Database::Open();
    Database::Prepare(QDateTime::currentDateTime());
    QSqlQuery("REPLACE INTO configs (key, val) VALUES ('plang', 'English')").exec();
    Database::Close();
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

int main(int argc, char **argv)
{
    Startup::Policies();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int stopsAt = args.indexOf("--stops");
    const int stops = stopsAt > 0 ? args.value(stopsAt + 1).toInt() : kDefaultStops;
    const int folderAt = args.indexOf("--folder");
    QTemporaryDir home(folderAt > 0 ? args.value(folderAt + 1) + "/recordbench-XXXXXX" : QString());
    if (stops <= 0 || !home.isValid()) {
        QTextStream(stderr) << "usage: kaverlon-recordbench [--stops N] [--folder DIR]\n";
        return 2;
    }
    // The window runs against a fresh data folder, never the user's own.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    QCoreApplication::setApplicationName("KAVERLON");
    Hosts::apiOrigin = "http://127.0.0.1:9";
    ChooseLanguage();
    Startup startup;
    startup.Prepare();
    Win win;
    WMedia item(1, QJsonObject{{"_id", "00112233445566778899aabb"}, {"type", "vid"}}, nullptr, nullptr,
                QDir());
    std::vector<double> stopMs;
    for (int i = 0; i < stops; ++i) {
        win.content = win.media = &item;
        emit win.decoder->Playing(Decoder::ITEM_BEGINS);
        for (const auto &[seconds, seeked] : {std::pair{0, true}, {40, false}, {100, true}, {130, false}})
            emit win.decoder->Playing(seconds, seeked);
        const std::vector<double> one = Time(1, [&win] { win.Stop(true, false); });
        stopMs.push_back(one[0]);
    }
    const std::vector<double> positionMs = Time(stops, [&] {
        win.content = win.media = &item;
        emit win.decoder->Playing(win.Controller()->Position() + 10);
    });
    const QByteArray envelope = Uploads::Envelope(-1, QByteArray(16, 't'), QByteArray(12, 'l'),
                                                  QByteArray(12, 'c'), QByteArray(20, 'p'));
    const std::vector<double> insertMs = Time(stops, [&] { Uploads::Store(envelope); });
    QTextStream(stdout) << "journal_mode " << Pragma("journal_mode") << ", synchronous "
                        << Pragma("synchronous") << " (2 = FULL)\n"
                        << "stop to row stored (" << stops << " stops): " << Figures(stopMs) << "\n"
                        << "insert alone (" << stops << " rows): " << Figures(insertMs) << "\n"
                        << "position written while playing (" << stops << " writes): "
                        << Figures(positionMs) << "\n";
    return 0;
}
