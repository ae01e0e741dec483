/*
 * Decides whether the picture moves by reducing each frame to a small brightness grid and
 * comparing it with the previous grid. Take drives it: Shrink fills the grid, the largest cell
 * difference becomes the change, and a run counter of alike frames gives the verdict. A frame that
 * cannot be measured resets everything, so the next measured one has nothing to be compared with.
 */
#include "engine/picturemotion.h"

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

void PictureMotion::Reset()
{
    hasLast = false;
    alike = kStillFrames;
    change = 0;
}

bool PictureMotion::Shrink(const AVFrame *frame, Copy &cells)
{
    const AVPixFmtDescriptor *format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    const uint64_t unmeasured = AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL;
    if (!format || (format->flags & unmeasured) || format->comp[0].plane != 0 ||
        format->comp[0].depth != 8 || !frame->data[0] || frame->linesize[0] <= 0 ||
        frame->width < kColumns * kPoints || frame->height < kRows * kPoints)
        return false;
    const int step = format->comp[0].step;
    const int offset = format->comp[0].offset;
    const int across = kColumns * kPoints;
    const int down = kRows * kPoints;
    for (int row = 0; row < kRows; ++row) {
        std::array<int, kColumns> sums{};
        for (int point = 0; point < kPoints; ++point) {
            // Takes the middle of each of 144 equal bands: at height 1080 the first row is 3 and
            // the last 1076, so reads stay inside the frame.
            const int y = (2 * (row * kPoints + point) + 1) * frame->height / (2 * down);
            const uint8_t *line = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0] + offset;
            for (int i = 0; i < across; ++i)
                sums[i / kPoints] += line[((2 * i + 1) * frame->width / (2 * across)) * step];
        }
        for (int column = 0; column < kColumns; ++column)
            cells[row * kColumns + column] = uint8_t(sums[column] / (kPoints * kPoints));
    }
    return true;
}

void PictureMotion::Take(const AVFrame *frame)
{
    Copy cells;
    if (!Shrink(frame, cells)) {
        Reset();
        return;
    }
    change = 0;
    if (hasLast)
        for (size_t i = 0; i < cells.size(); ++i)
            change = std::max(change, std::abs(int(cells[i]) - int(last[i])));
    last = cells;
    hasLast = true;
    // One moving frame clears the count; the cap keeps it from growing while the picture is still.
    alike = change >= kMoving ? 0 : std::min(alike + 1, kStillFrames);
}
