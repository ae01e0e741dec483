#pragma once

// kaverlon-bench --captions: reads a two-hour WebVTT track of 2,000 cues (speakers, markup,
// English and Farsi lines) twenty times and prints the median and slowest read as
// parse_2000_median_ms and parse_2000_max_ms; then indexes the transcripts of 100 such items and
// looks for phrases that hit once, often and never, printing index_100_ms and search_100_max_ms.
// Returns the process exit code.
int RunCaptions();
