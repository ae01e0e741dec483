#pragma once

#include <QDate>
#include <QVector>

// What the study log and the review answers come to, for the Study pane and its export.
struct StudyFigures
{
    static constexpr int kDays = 30; // the days the bars show, today last

    QDate today;
    QVector<double> minutes;  // minutes studied on each of the last kDays days, oldest first
    double learnerSeconds = 0; // every day's
    double mediaSeconds = 0;
    double speedSaved = 0;   // seconds of media the rate played faster than the learner's time
    double silenceSaved = 0; // seconds saved by skipping silence
    int streak = 0;          // days studied in a row, up to today (or yesterday, today not yet)
    int answers = 0;         // review answers given
    double recallRate = 0;   // their share other than Again

    // Reads the log and the answers as they stand on `today`.
    static StudyFigures Read(const QDate &today);
    bool Empty() const { return learnerSeconds <= 0 && answers == 0; }
};
