#pragma once

#include <QColor>
#include <QString>
#include <QVector>

// The application style sheet, built from its fixed rules and the seven theme colours.
QString AppStyleSheet();

// The theme colours where a style sheet does not reach (plots, rows, focus frames), and every
// colour drawn on another with the contrast it needs.
struct StyleColours
{
    static QColor Side();       // side panel background
    static QColor Accent();     // heads, selections, focus frames
    static QColor Muted();      // default text
    static QColor Bright();     // section and name labels
    static QColor DangerText(); // error text on the dark panes and dialogs
    static QColor Current();    // the current row of a course
    static QColor Progress();   // a course's progress line, the watched part of the seek bar
    static QColor Due();        // review cards due
    static QColor Saved();      // time saved by skipping silence
    static QColor Right();      // the right answer on the exam page
    static QColor Wrong();      // a wrong answer on the exam page

    // A colour drawn on another and the WCAG contrast ratio it needs.
    struct Pair
    {
        const char *where;
        QColor fore;
        QColor back;
        double needed;
    };
    static const QVector<Pair> &Pairs();
    // The WCAG 2.1 contrast ratio of two opaque colours, 1 to 21.
    static double Contrast(const QColor &a, const QColor &b);
};
