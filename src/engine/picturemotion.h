#pragma once

#include <array>
#include <cstdint>

struct AVFrame;

// Whether an item's picture is moving, measured cheaply on each decoded frame: a small copy of
// the frame (32 x 18 cells, each the mean brightness of 8 x 8 points spread over it) is compared
// with the copy of the frame before it. A cell whose brightness changed by kMoving or more makes
// the picture move, so a pointer or a typed line counts as much as a cut; the picture counts as
// still once the copies of half a second of frames have stayed alike. Frames in a format whose
// brightness is not a plane of 8-bit samples (hardware frames, RGB) are not measured: the picture
// then counts as still, as an item without pictures does.
//
// Engine thread only.
class PictureMotion
{
public:
    static constexpr int kColumns = 32;
    static constexpr int kRows = 18;
    // Points measured across a cell, and down it.
    static constexpr int kPoints = 8;
    // Change of a cell's mean brightness (0-255) from which the picture counts as moving.
    static constexpr int kMoving = 8;
    // Frames alike in a row after which the picture counts as still again.
    static constexpr int kStillFrames = 12;

    // A new item or a seek: nothing measured yet, still.
    void Reset();
    // Measures a decoded frame against the one before it.
    void Take(const AVFrame *frame);
    bool Moving() const { return alike < kStillFrames; }
    // The largest change of a cell from the frame before (0 for the first frame).
    int Change() const { return change; }

private:
    using Copy = std::array<uint8_t, kColumns * kRows>;
    // The small copy of a frame; false when its format is not measured.
    static bool Shrink(const AVFrame *frame, Copy &cells);

    Copy last{};
    bool hasLast = false;
    int alike = kStillFrames; // frames in a row that changed less than kMoving
    int change = 0;
};
