#pragma once

#include "panes/wpane.h"
#include "review/studyfigures.h"

#include <QList>
#include <QString>

class BButton;
class QVBoxLayout;
namespace QtCharts {
class QChartView;
}

// The Study pane: the learner's study time in plots (Qt Charts) in the style's colours and in
// the interface's direction: minutes per day over the last 30 days, per course the share
// watched and the exams passed, where the media time went (the learner's time and the time
// saved by speed and by skipping silence), days studied in a row, and the review answers with
// their recall rate. Its head exports the study log as CSV.
class SStudy : public WPane
{
    Q_OBJECT
public:
    // A course's progress as the pane plots it.
    struct CourseShare
    {
        QString name;
        int watched = 0; // percent of its media length
        int passed = 0;
        int exams = 0;
    };

    explicit SStudy(QWidget *parent = nullptr);

    // Reads the figures and every course's progress and draws them.
    void Fill();
    // Draws given figures (Fill reads them from the database).
    void Draw(const StudyFigures &figures, const QList<CourseShare> &courses);
    // The library's courses opened last, with their progress.
    static QList<CourseShare> Shares();
    // Asks where, then writes the study log as CSV.
    void AskExport();
    bool ExportLog(const QString &file);

    BButton *exportButton;
    QList<QtCharts::QChartView *> charts;

private:
    QtCharts::QChartView *Days(const StudyFigures &figures);
    QtCharts::QChartView *Courses(const QList<CourseShare> &courses);
    QtCharts::QChartView *Saved(const StudyFigures &figures);
    QtCharts::QChartView *View(const QString &name, int height);
};
