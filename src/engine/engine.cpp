#include "engine/engine.h"

extern "C" {
#include <libavutil/frame.h>
}

Engine::Engine(const QString &cdnHost)
    : player(&wakeup), downloader(cdnHost, &wakeup), decoder(&player, &downloader, &wakeup)
{
    QObject::connect(&player, &AudioOutput::Paint, &decoder, &Decoder::Paint, Qt::DirectConnection);
    QObject::connect(&player, &AudioOutput::Failed, &decoder, &Decoder::Fail, Qt::DirectConnection);
    QObject::connect(&downloader, &Fetcher::Appended, &decoder, &Decoder::DlTimeEmit,
                     Qt::DirectConnection);
    downloader.start();
}

Engine::~Engine()
{
    decoder.Stop();
    decoder.quit();
    decoder.wait();
}
