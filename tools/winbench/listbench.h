#pragma once

class Win;

// Milliseconds from asking for the courses list, with this many courses in the library, until
// it is shown and painted; the courses are stored first.
double CoursesListMs(Win &win, int courses);
// Milliseconds from building the download list over this many queued files until it is shown
// and painted; the files are queued first.
double DownloadsListMs(int files);
// Milliseconds from asking for the Storage pane, with this many courses of `items` media items in
// all stored, until it is shown and painted.
double StoragePaneMs(Win &win, int courses, int items);
