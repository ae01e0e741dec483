#pragma once

class Win;

// Milliseconds from asking for the Review pane, with this many cards due across the library's
// courses, until it is shown and painted; the notes are stored first, and removed after.
double ReviewPaneMs(Win &win, int cards);
// Milliseconds from asking for the Study pane over a year of study log until it is shown and
// painted.
double StudyPaneMs(Win &win);
