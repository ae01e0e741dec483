#include "engine/engine.h"

extern "C" {
#include <libavutil/frame.h>
}

Engine::Engine(const QString &cdnHost)
    : player(&wakeup), downloader(cdnHost, &wakeup), decoder(&player, &downloader, &wakeup)
{
    QObject::connect(&player, &Player::Paint, &decoder, &Decoder::Paint, Qt::DirectConnection);
    QObject::connect(&player, &Player::Failed, &decoder, &Decoder::Fail, Qt::DirectConnection);
    QObject::connect(&downloader, &Downloader::Appended, &decoder, &Decoder::DlTimeEmit,
                     Qt::DirectConnection);
    downloader.start();
}

Engine::~Engine()
{
    decoder.Stop();
    decoder.quit();
    decoder.wait();
}
