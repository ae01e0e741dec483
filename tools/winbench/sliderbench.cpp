/*
 * Times the seek slider by rendering it into an image in memory, without showing a window. The
 * result is the mean of the second batch of drawings: 50 ms for 2000 drawings gives 25
 * microseconds.
 */
#include "sliderbench.h"

#include "widgets/wslider.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

// Drawings timed, after as many to warm up.
static constexpr int kDrawings = 2000;
// Length of the item, its chapters and its watched stretches.
static constexpr int kSeconds = 3600;
static constexpr int kChapters = 12;
static constexpr int kStretches = 60;

double SliderDrawMicros()
{
    WSlider slider(0, kSeconds, kSeconds / 3);
    slider.resize(1100, 18);
    slider.loadedPart = 0.7;
    for (int i = 0; i < kChapters; ++i)
        slider.marks.append({QString("Chapter %1").arg(i), i * kSeconds / kChapters});
    // Each stretch covers 30 of every 60 seconds, and the gaps keep Merge from joining neighbours
    // into one.
    for (int i = 0; i < kStretches; ++i)
        slider.watched = Watched::Merge(slider.watched, {i * 60, i * 60 + 30});
    QImage canvas(slider.size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < kDrawings; ++i)
        slider.render(&canvas);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kDrawings; ++i)
        slider.render(&canvas);
    return clock.nsecsElapsed() / 1e3 / kDrawings;
}
