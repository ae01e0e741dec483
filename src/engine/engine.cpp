/*
 * Wires the engine's parts together with direct signal connections, starts the fetcher's thread,
 * and ends the decoder's thread before the members are destroyed.
 */
#include "engine/engine.h"

extern "C" {
#include <libavutil/frame.h>
}

Engine::Engine(const QString &cdnHost)
    : output(&wakeup, &tracing), fetching(cdnHost, &wakeup), decoding(&output, &fetching, &wakeup, &tracing)
{
    QObject::connect(&output, &AudioOutput::Paint, &decoding, &Decoder::Paint, Qt::DirectConnection);
    QObject::connect(&output, &AudioOutput::Failed, &decoding, &Decoder::Fail, Qt::DirectConnection);
    QObject::connect(&fetching, &Fetcher::Appended, &decoding, &Decoder::DlTimeEmit,
                     Qt::DirectConnection);
    // Starts the event loop that runs the Start queued by Fetcher::Begin; without it no request
    // would go out.
    fetching.start();
}

Engine::~Engine()
{
    decoding.Stop();
    decoding.quit();
    // Decoder was given pointers to the other members, so its thread must have ended before they
    // are destroyed.
    decoding.wait();
}
