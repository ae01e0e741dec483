#pragma once

#include "engine/decoder.h"
#include "engine/fetcher.h"
#include "engine/audiooutput.h"
#include "engine/starttrace.h"
#include "engine/wakeup.h"

// The playback engine as one unit, built and wired here and nowhere else: the engine thread
// (Decoder), its audio thread (AudioOutput) and its fetcher (Fetcher). The window, the engine
// tests and the tools all play through one of these.
//
// Wiring: the audio thread's Paint leaves as Decoder::Paint and its failure stops the decoder
// (both direct: they run on the audio thread); every chunk the fetcher appends recomputes the
// playable limit (direct, on the fetcher thread). Receivers connect to the Decoder's signals.
// The engine thread's waits sleep on `wakeup`, which the audio thread (queue drained), the
// fetcher (bytes appended, fetch ended) and the requests (stop, seek) wake.
//
// The destructor stops the item and joins the three threads: the engine thread first, so
// that nothing drives the other two any more.
class Engine
{
public:
    // `cdnHost` is the content-delivery host pattern, %1 standing for the host number.
    explicit Engine(const QString &cdnHost);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // The engine thread: the items, the requests and every report (its signals).
    Decoder &decoder() { return decoding; }
    // The audio thread and the fetcher, for the figures of the tools and the tests.
    AudioOutput &audio() { return output; }
    Fetcher &fetcher() { return fetching; }
    // When each step of the last start was reached, for the bench's trace.
    const StartTrace &trace() const { return tracing; }

private:
    // Declared in the order they are built; torn down in reverse.
    StartTrace tracing;
    Wakeup wakeup;
    AudioOutput output;
    Fetcher fetching;
    Decoder decoding;
};
