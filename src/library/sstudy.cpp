/*
 * Turns the study log's figures and the courses' kept progress into a pane of number tiles and
 * plots, and writes the log out as CSV. Fill gathers both inputs and hands them to Draw, which
 * builds a new widget tree and passes it to SetContent. Every plot starts from View, which gives
 * the shared look, and then adds its own series, and its axes if it has any. The interface's
 * direction is read while drawing, so a change of it shows from the next Draw on.
 */
#include "library/sstudy.h"

#include "base/configs.h"
#include "base/courselibrary.h"
#include "base/digits.h"
#include "base/notesmarkdown.h"
#include "ui/stylesheet.h"
#include "base/wallclock.h"
#include "base/watched.h"
#include "ui/wdialog.h"
#include "library/courseprogress.h"
#include "review/reviewexport.h"
#include "library/wsearch.h"
#include "review/studylog.h"
#include "widgets/bbutton.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSqlError>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QBarSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>
#include <cmath>

using namespace QtCharts;

// Icon and button sides of the head buttons, in pixels.
static constexpr int kIconSize = 18;
static constexpr int kButtonSize = 30;
static constexpr int kMargin = 12;
// Heights of the plots, in pixels; a course's bar takes kCourseRow of its plot.
static constexpr int kDaysHeight = 220;
static constexpr int kSavedHeight = 220;
static constexpr int kCourseRow = 24;
static constexpr int kCoursesBase = 170;
// The courses plotted: those opened last.
static constexpr int kMostCourses = 8;
// Characters of a course's name in the legend.
static constexpr int kLongestName = 40;
// A second colour for plots with two sets: the courses list's progress colour.
static const QColor kSecond(0x2f, 0xb5, 0xa8);
static const QColor kThird(0xff, 0xb3, 0x47);
static constexpr double kSecondsPerMinute = 60;
static constexpr int kAxisFont = 10; // pixels

SStudy::SStudy(QWidget *parent) : WPane(tr("Study"), parent)
{
    exportButton = new BButton("export", tr("Export Study Log"), kIconSize, kButtonSize);
    // Both head buttons take the focus from Tab only, so a click leaves it where it was.
    exportButton->setFocusPolicy(Qt::TabFocus);
    back->setFocusPolicy(Qt::TabFocus);
    titleLayout->addWidget(exportButton);
    connect(exportButton, &QPushButton::clicked, this, &SStudy::AskExport);
}

// Takes at most kMostCourses courses from the front of the library's list. When the list can't be
// read the result is empty, and Courses then draws a plot without bars.
QList<SStudy::CourseShare> SStudy::Shares()
{
    QList<CourseShare> shares;
    QHash<QByteArray, Watched::Record> records; // read once a course's figures must be worked out
    QList<CourseLibrary::Listed> courses;
    QSqlError error;
    if (!CourseLibrary::List(courses, &error))
        return shares;
    for (const CourseLibrary::Listed &course : courses.mid(0, kMostCourses)) {
        const CourseProgress progress = CourseProgress::Kept(course.lid, course.cid, records);
        // The info is JSON text; if it doesn't parse or holds no name, the name is just empty and
        // the course still gets its bars.
        const QString name = QJsonDocument::fromJson(course.info.toUtf8()).object().value(QStringLiteral("name")).toString();
        shares.append({name, progress.Percent(), progress.passed, progress.exams});
    }
    return shares;
}

void SStudy::Fill() { Draw(StudyFigures::Read(WallClock::Now().date()), Shares()); }

// A figure with its caption, as a tile of the head grid.
static QWidget *Tile(const QString &value, const QString &caption)
{
    auto *tile = new QWidget;
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *number = new QLabel(WSearch::DirectionMark() + value);
    number->setStyleSheet(QString("color: %1; font-size: 24px; font-weight: bold").arg(StyleColours::Bright().name()));
    auto *label = new QLabel(WSearch::DirectionMark() + caption);
    label->setObjectName("time");
    label->setWordWrap(true);
    column->addWidget(number);
    column->addWidget(label);
    // Built from the bare strings, so the direction marks shown in the labels stay out of what a
    // screen reader gets.
    tile->setAccessibleName(value + " " + caption);
    return tile;
}

// Works from its arguments alone, so it can be called again with other figures; each call makes
// new tiles and plots instead of updating the last ones.
void SStudy::Draw(const StudyFigures &figures, const QList<CourseShare> &courses)
{
    auto *widget = new QWidget;
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    auto *tiles = new QGridLayout;
    tiles->addWidget(Tile(Digits::Number(figures.streak), tr("days studied in a row")), 0, 0);
    // Rounded to whole minutes: 100 seconds are shown as 2.
    tiles->addWidget(Tile(Digits::Number(qRound(figures.learnerSeconds / kSecondsPerMinute)), tr("minutes studied in all")), 0, 1);
    tiles->addWidget(Tile(Digits::Number(figures.answers), tr("review answers")), 1, 0);
    // The rate is a share of 1, shown as a whole percentage: 0.874 gives 87%. Without answers
    // there is no rate, and a dash stands in place of a misleading 0%.
    tiles->addWidget(Tile(figures.answers ? Digits::Number(qRound(figures.recallRate * 100)) + QLatin1Char('%') : QStringLiteral("–"),
                          tr("of the cards recalled")), 1, 1);
    // The tiles had no parent until now; joining their grid to the column hands them to `widget`.
    column->addLayout(tiles);
    // The pointers are those of the previous drawing and must go before the new views are listed.
    charts.clear();
    // The braces are evaluated from left to right, which is also the order of the plots from top
    // to bottom.
    for (QChartView *view : {Days(figures), Courses(courses), Saved(figures)}) {
        charts.append(view);
        column->addWidget(view);
    }
    if (figures.Empty()) {
        auto *empty = new QLabel(tr("Nothing studied yet: the plots fill as you watch and review."));
        empty->setWordWrap(true);
        // Index 0 puts the note above the tiles although it is made last; the empty plots stay
        // below it.
        column->insertWidget(0, empty);
    }
    column->addStretch();
    SetContent(widget);
}

// A chart on the side panel's background, with the style's text colours, laid out in the
// interface's direction.
QChartView *SStudy::View(const QString &name, int height)
{
    auto *chart = new QChart;
    chart->setBackgroundBrush(StyleColours::Side());
    chart->setBackgroundRoundness(0);
    chart->setTitle(name);
    chart->setTitleBrush(StyleColours::Bright());
    chart->legend()->setLabelColor(StyleColours::Muted());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setLocalizeNumbers(true);
    // The view takes ownership of the chart, so callers keep only the view and reach the chart
    // through it.
    auto *view = new QChartView(chart);
    view->setBackgroundBrush(StyleColours::Side());
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(height);
    view->setAccessibleName(name);
    view->setFocusPolicy(Qt::TabFocus);
    // This doesn't turn the bars and axes round: Days, Courses and Saved each place theirs by the
    // direction themselves.
    view->setLayoutDirection(CONFS->ltr ? Qt::LeftToRight : Qt::RightToLeft);
    return view;
}

// Changes only the size of the axis's own font, so its family stays. View can't do this for the
// plots, as they make their axes after it returns.
static void Style(QAbstractAxis *axis)
{
    QFont font = axis->labelsFont();
    font.setPixelSize(kAxisFont);
    axis->setLabelsFont(font);
    axis->setLabelsColor(StyleColours::Muted());
    axis->setLinePenColor(StyleColours::Muted());
    axis->setGridLineColor(QColor(0x3a, 0x45, 0x41));
}

// The last entry of `minutes` is today's. With 30 entries and today 30 June, the title starts at
// addDays(-29), 1 June, so both ends are counted.
QChartView *SStudy::Days(const StudyFigures &figures)
{
    // The bars are too narrow for dates under each: the title gives the days they span.
    QChartView *view = View(tr("Minutes studied per day, %1 to %2")
                                .arg(Digits::Date(figures.today.addDays(1 - figures.minutes.size()), "d MMM"),
                                     Digits::Date(figures.today, "d MMM")),
                            kDaysHeight);
    auto *set = new QBarSet(tr("minutes"));
    set->setColor(StyleColours::Accent());
    set->setBorderColor(StyleColours::Accent());
    QStringList labels;
    // Right to left, time runs from the right: the oldest day stands rightmost, today leftmost.
    const bool ltr = CONFS->ltr;
    double most = 0;
    for (int i = 0; i < figures.minutes.size(); ++i) {
        // With 30 days, right to left, i = 0 takes entry 29 (today) and i = 29 takes entry 0, the
        // oldest.
        const int day = ltr ? i : figures.minutes.size() - 1 - i;
        const double minutes = figures.minutes[day];
        *set << minutes;
        most = qMax(most, minutes);
        // Labels must differ from each other: each day takes a run of zero-width spaces.
        labels << QString(i + 1, QChar(0x200B));
    }
    auto *series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.8);
    QChart *chart = view->chart();
    chart->addSeries(series);
    chart->legend()->hide();
    auto *days = new QBarCategoryAxis;
    days->append(labels);
    auto *minutes = new QValueAxis;
    // The longest day is rounded up to a full ten, and the axis never ends below 10, so days
    // without study still get a valid range: 47 minutes give 0 to 50, 3 minutes give 0 to 10. The
    // three ticks are the ends and the middle, here 0, 25 and 50.
    minutes->setRange(0, qMax(10.0, std::ceil(most / 10) * 10));
    minutes->setLabelFormat("%.0f");
    minutes->setTickCount(3);
    days->setLabelsVisible(false);
    Style(days);
    Style(minutes);
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(minutes, ltr ? Qt::AlignLeft : Qt::AlignRight);
    // A series can only be attached to an axis its chart already holds, so the series and both
    // axes are added first. Unattached, the bars would not follow the axis's range.
    series->attachAxis(days);
    series->attachAxis(minutes);
    return view;
}

QChartView *SStudy::Courses(const QList<CourseShare> &courses)
{
    // The plot grows with the courses: three take 170 + 24 * 3 = 242 pixels. An empty list still
    // gets the height of one, 194.
    QChartView *view = View(tr("Your courses"), kCoursesBase + kCourseRow * qMax(1, courses.size()));
    const QColor colours[] = {StyleColours::Accent(), kSecond, kThird, StyleColours::Bright(), StyleColours::Muted()};
    // A set per course (the legend names them) over two groups: the share watched and the
    // share of exams passed.
    auto *series = new QHorizontalBarSeries;
    for (int i = 0; i < courses.size(); ++i) {
        const CourseShare &course = courses[i];
        auto *set = new QBarSet(course.name.left(kLongestName));
        // Five colours serve up to eight courses, so they repeat: the sixth course (i = 5) takes
        // the first colour again.
        const QColor colour = colours[i % (sizeof colours / sizeof *colours)];
        set->setColor(colour);
        set->setBorderColor(colour);
        *set << (course.exams ? 100.0 * course.passed / course.exams : 0) << course.watched;
        // The set now holds two percentages, exams first: 3 of 4 passed give 75. A course without
        // exams gets 0, which also avoids dividing by zero.
        series->append(set);
    }
    QChart *chart = view->chart();
    chart->addSeries(series);
    auto *axis = new QBarCategoryAxis;
    // Must keep the order of the values in each set, exams and then watched, or the bars would
    // stand under the wrong caption. The first category of a horizontal chart is the lowest.
    axis->append({tr("% of exams passed"), tr("% watched")});
    auto *percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat("%.0f");
    // Five ticks over the fixed range fall on 0, 25, 50, 75 and 100.
    percent->setTickCount(5);
    Style(axis);
    Style(percent);
    chart->addAxis(axis, CONFS->ltr ? Qt::AlignLeft : Qt::AlignRight);
    chart->addAxis(percent, Qt::AlignBottom);
    // Right to left, 0 moves to the right, beside the category axis, and the bars grow leftwards
    // from it.
    percent->setReverse(!CONFS->ltr);
    series->attachAxis(axis);
    series->attachAxis(percent);
    return view;
}

QChartView *SStudy::Saved(const StudyFigures &figures)
{
    QChartView *view = View(tr("Where the media time went"), kSavedHeight);
    auto *series = new QPieSeries;
    // Adds one slice: its label gets the rounded minutes (90 seconds read as 2), its size the
    // exact seconds. Negative seconds are cut to 0, as a pie can't show a negative share.
    const auto slice = [&](const QString &label, double seconds, const QColor &colour) {
        QPieSlice *part = series->append(label.arg(Digits::Number(qRound(seconds / kSecondsPerMinute))), qMax(0.0, seconds));
        part->setColor(colour);
        part->setBorderColor(StyleColours::Side());
        part->setLabelColor(StyleColours::Muted());
    };
    slice(tr("your time: %1 min"), figures.learnerSeconds, StyleColours::Accent());
    slice(tr("saved by speed: %1 min"), figures.speedSaved, kSecond);
    slice(tr("saved by skipping silence: %1 min"), figures.silenceSaved, kThird);
    series->setHoleSize(0.45);
    view->chart()->addSeries(series);
    // Replaces the bottom legend that View set: here it stands beside the ring, on the side where
    // a line of text ends.
    view->chart()->legend()->setAlignment(CONFS->ltr ? Qt::AlignRight : Qt::AlignLeft);
    return view;
}

void SStudy::AskExport()
{
    const QString file = QFileDialog::getSaveFileName(
        window(), tr("Export Study Log"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/kaverlon-study.csv",
        tr("CSV Files (*.csv)"));
    // A cancelled dialog gives an empty name, and nothing is written.
    if (!file.isEmpty())
        ExportLog(file);
}

// Returns true once the file is written. On failure it shows the reason in a dialog and returns
// false; the reason is escaped because a path or message may hold characters such as < or &, which
// would be read as markup.
bool SStudy::ExportLog(const QString &file)
{
    QString error;
    if (NotesMarkdown::Write(file, ReviewExport::StudyCsv(StudyLog::All(), ReviewExport::CourseNames()), &error))
        return true;
    (new WDialog(window()))
        ->Button(tr("OK"), nullptr)
        ->Message(tr("Export Failed: %1").arg(error.toHtmlEscaped()), true);
    return false;
}
