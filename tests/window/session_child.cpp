// Helper of the session test: a window that stops a media item after 0-40 s and 100-130 s of
// playback while the course service cannot be reached, says "stopped" and waits to be killed
// ("stop"); or that plays another item to 0-40 s and 100-125 s, says "playing" and waits to be
// killed without stopping it ("play"). It runs in the test's home, so it shares the test's
// database.

#include "base/hosts.h"
#include "app/startup.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "library/wmedia.h"

#include <QApplication>
#include <QJsonObject>
#include <cstdio>
#include <utility>
#include <vector>

int main(int argc, char **argv)
{
    Startup::Policies();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("KAVERLON");
    // Nothing listens on the discard port: the post fails and the row stays.
    Hosts::apiOrigin = "http://127.0.0.1:9";
    Startup startup;
    if (!startup.Prepare())
        return 1;
    Win win;
    win.Open()->SetKey(QByteArray::fromHex("0a0b0c0d0e0f101112131415"), QByteArray::fromHex("a0b0c0d0e0f0010203040506"));
    const bool stop = app.arguments().value(1) == "stop";
    WMedia item(1, QJsonObject{{"_id", stop ? "00112233445566778899aabe" : "00112233445566778899aabf"},
                               {"type", "vid"}},
                nullptr, nullptr, QDir());
    win.content = win.media = &item;
    const std::vector<std::pair<int, bool>> stopped{{0, true}, {40, false}, {100, true}, {130, false}};
    const std::vector<std::pair<int, bool>> playing{{0, true},    {40, false},  {100, true},
                                                    {110, false}, {120, false}, {125, false}};
    // The engine's reports of the item, as it would send them.
    emit win.decoder->Playing(Decoder::ITEM_BEGINS);
    for (const auto &[seconds, seeked] : stop ? stopped : playing)
        emit win.decoder->Playing(seconds, seeked);
    if (stop)
        win.Stop(false, false);
    std::puts(stop ? "stopped" : "playing");
    std::fflush(stdout);
    return app.exec();
}
