/*
 * Owns one AVFrame, freed when replaced and on destruction.
 */
#include "engine/mvideo.h"

extern "C" {
#include <libavutil/frame.h>
}

MVideo::~MVideo() { av_frame_free(&frame); }

void MVideo::Keep(AVFrame *next)
{
    av_frame_free(&frame);
    frame = next;
}
