#pragma once

// Microseconds that one drawing of the seek slider takes, averaged over many: at the foot bar's
// width, with chapters, a loaded part and a watched map of many stretches.
double SliderDrawMicros();
