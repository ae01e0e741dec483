#pragma once

#include <QString>
#include <QVector>

// A styled stretch of a cue's text: italic, bold and underline are the only styles a cue keeps.
struct CueRun
{
    enum Style { Italic = 1, Bold = 2, Underline = 4 };
    int from = 0;   // index into the cue's text
    int length = 0;
    int style = 0;  // Style bits
};

// Where a cue stands on the picture. A line number counts lines of text from the top (0 is the
// first) or, below zero, from the bottom (-1 is the last); a percentage places the cue's box at
// that share of the picture's height. Without one the cue sits at the bottom.
struct CueLine
{
    enum Kind { Auto, Number, Percent };
    Kind kind = Auto;
    double value = 0;

    bool operator==(const CueLine &o) const { return kind == o.kind && value == o.value; }
};

// One caption: shown from `start` up to (not including) `end`, in milliseconds of media time.
// `text` is plain text, lines apart by '\n', with markup gone and entities read; `runs` say
// which stretches of it are styled; `speaker` names whoever a <v> tag gave the cue to.
struct Cue
{
    qint64 start = 0;
    qint64 end = 0;
    QString text;
    QString speaker;
    QVector<CueRun> runs;
    CueLine line;

    bool Shows(qint64 ms) const { return start <= ms && ms < end; }
};
