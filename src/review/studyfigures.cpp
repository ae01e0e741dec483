/*
 * Folds the whole study log into totals, a bar for each recent day and a streak in one pass, then
 * adds the review answers' totals, all into one value returned by copy.
 */
#include "review/studyfigures.h"

#include "review/reviewcards.h"
#include "review/studylog.h"

#include <QSet>

static constexpr double kSecondsPerMinute = 60;

StudyFigures StudyFigures::Read(const QDate &today)
{
    StudyFigures figures;
    figures.today = today;
    figures.minutes.fill(0, kDays);
    // With kDays at 30 the window starts 29 days back, so today lands in slot 29. Days outside it
    // get no bar but still count in the totals and the streak.
    const QDate first = today.addDays(1 - kDays);
    QSet<qint64> studied;
    for (const StudyLog::Entry &entry : StudyLog::All()) {
        figures.learnerSeconds += entry.learner;
        figures.mediaSeconds += entry.media;
        figures.silenceSaved += entry.silence;
        if (entry.learner > 0)
            studied.insert(entry.day.toJulianDay());
        const qint64 slot = first.daysTo(entry.day);
        if (slot >= 0 && slot < kDays)
            figures.minutes[int(slot)] += entry.learner / kSecondsPerMinute;
    }
    figures.speedSaved = qMax(0.0, figures.mediaSeconds - figures.learnerSeconds - figures.silenceSaved);
    // A streak still counts in the morning before today's study.
    qint64 day = today.toJulianDay();
    if (!studied.contains(day))
        --day;
    while (studied.contains(day)) {
        ++figures.streak;
        --day;
    }
    const ReviewTotals totals = ReviewCards::Totals();
    figures.answers = totals.answers;
    figures.recallRate = totals.RecallRate();
    return figures;
}
