/*
 * Builds and shows the page of one exam inside a scroll area. Show keeps the present page for the
 * same row; for another it drops the old page, lets Build assemble head, questions, buttons and
 * tickers, and ends with Initial, which offers the start button or enters the wait after a
 * failure. The parts Build stores in members belong to the page and are replaced with it, while
 * the timer label belongs to the scroll area and outlives the pages.
 */
#include "player/mexam.h"

#include "ui/stylesheet.h"
#include "base/configs.h"
#include "base/metas.h"
#include "base/shorttitle.h"
#include "base/wallclock.h"
#include "library/wexam.h"
#include "library/wsearch.h"
#include "widgets/bload.h"
#include "widgets/focusreturn.h"
#include "player/wquestion.h"

#include <QJsonArray>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScroller>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Distance of the timer label from the left and from the bottom edge.
constexpr int kTimerLeft = 18;
constexpr int kTimerBottom = 48;
// Tick of the countdowns, in milliseconds.
constexpr int kTickMs = 1000;
// The exam glyphs of the bold face (tools/fonts/build-fonts.py).
constexpr QChar kClock(0xE000);
constexpr QChar kPrerequisite(0xE001);
constexpr QChar kTarget(0xE002);
constexpr QChar kCheck(0xE003);
constexpr QChar kRetake(0xE004);

// Set on the page, so it reaches the page's widgets but not the timer label, which has its own
// style. The # rules go by object name: renaming a widget loses its look without any error.
const char kPageStyle[] =
    "QLabel {color: #333; font-size: 15px;}"
    "QRadioButton {color: #555; font-size: 13px;}"
    "QRadioButton::indicator::unchecked {border: 2px solid #888}"
    "QRadioButton::indicator::checked {border: 2px solid #888}"
    "QGroupBox {border: 0}"
    "BLoad {background: #409; border-radius: 5px}"
    "BLoad QLabel {color: #FFF; font-weight: bold}"
    "#question {border-top: 1px dotted #666}"
    "#image {border: 1px solid #999}"
    "#feature {color: #555; font-weight: bold; padding-top: 10px; font-size: 14px;}"
    "#result {font-size: 14px; font-weight: bold}"
    "#error {color: #B05; font-size: 14px; font-weight: bold}"
    "#head {background: #EEE; border-radius: 3px}";

// Opening tags of the feature line's spans.
const QString kSpan = "<span style='white-space: nowrap'>";
// Evaluated once at start-up, before main, so the colour stays what StyleColours::Right() gives
// then.
const QString kSpanPassed = "<span style='white-space: nowrap; color: " + StyleColours::Right().name() + ";'>";
const QString kSpanPreq = "<span style='white-space: nowrap; color: #B05;'>";

// A countdown's one-second tick, running on the page.
QTimer *Ticker(QWidget *page)
{
    // A child of the page, so it is deleted with it. It is only set up here, not started.
    QTimer *ticker = new QTimer(page);
    ticker->setTimerType(Qt::VeryCoarseTimer);
    ticker->setInterval(kTickMs);
    return ticker;
}

// The name picks the style rule, so labels that look alike share one: failed, timeUp and waiting
// are all "error".
QLabel *Status(const QString &text, const char *name)
{
    QLabel *label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->hide();
    return label;
}
}

MExam::MExam(QWidget *parent) : QScrollArea(parent), timer(new QLabel("00:00:00", this))
{
    // The page scrolls to the control that takes the focus; it takes none itself.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet("QScrollArea {background: #FFF}QScrollBar::handle {background: #61D}");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    // The page runs in the interface's direction, as the side panel does.
    setLayoutDirection(CONFS && !CONFS->ltr ? Qt::RightToLeft : Qt::LeftToRight);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    timer->setObjectName("timer");
    timer->setStyleSheet("background: rgba(0,0,0,0.4); color: #FFF; font-size: 15px; "
                         "font-weight: bold; border-radius: 3px");
    timer->setFixedHeight(34);
    timer->setContentsMargins(15, 0, 15, 0);
    timer->hide();
    timer->installEventFilter(this);
}

// Follows the label's own visibility, so code that shows or hides it need not touch the margin: 48
// pixels are reserved below the viewport while it shows. The event is passed on either way.
bool MExam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == timer && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        setViewportMargins(0, 0, 0, event->type() == QEvent::Show ? kTimerBottom : 0);
    return QScrollArea::eventFilter(watched, event);
}

void MExam::resizeEvent(QResizeEvent *event)
{
    // At a height of 600 the label starts at 552 and, being 34 high, ends at 586, 14 pixels above
    // the edge.
    timer->move(kTimerLeft, height() - kTimerBottom);
    QScrollArea::resizeEvent(event);
}

void MExam::Show(WExam *row)
{
    if (row && row == exam) {
        for (WQuestion *question : questions)
            question->Clear();
        show();
        return;
    }
    // exam is a QPointer and turns null when its row is destroyed, so there may be no row left to
    // reset.
    if (exam)
        exam->running = false; // its attempt, if any, ends with its page
    timer->hide();
    // takeWidget gives up ownership, so the page must be deleted here. deleteLater waits for the
    // event loop, which keeps the page valid for any of its code still running.
    if (QWidget *old = takeWidget())
        old->deleteLater();
    // Must precede Build, which reads the row through exam. Initial comes last because it shows
    // widgets that Build creates.
    exam = row;
    Build();
    show();
    Initial();
}

void MExam::Build()
{
    QWidget *page = new QWidget;
    page->setStyleSheet(kPageStyle);
    QVBoxLayout *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(5);
    layout->addWidget(Head());
    Questions(layout);
    Buttons(layout);
    layout->addStretch();
    examTimer = Ticker(page);
    connect(examTimer, &QTimer::timeout, this, &MExam::Tick);
    waitTimer = Ticker(page);
    connect(waitTimer, &QTimer::timeout, this, &MExam::WaitTick);
    connect(end, &BLoad::Clicked, this, &MExam::End);
    connect(start, &BLoad::Clicked, this, &MExam::Begin);
    // The page has no parent until here; from now on the scroll area owns it. Its layout is
    // already in place, which setWidget needs to size it properly.
    setWidget(page);
}

QWidget *MExam::Head()
{
    QWidget *head = new QWidget;
    head->setObjectName("head");
    QVBoxLayout *layout = new QVBoxLayout(head);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    QLabel *title = new QLabel(
        "<div style='font-size: 18px; font-weight: bold; text-align: center'>" +
        ShortTitle::Html(exam->name) + "</div>");
    title->setObjectName("title");
    title->setWordWrap(true);
    layout->addWidget(title);
    QStringList spans;
    if (exam->passed)
        spans << kSpanPassed + kCheck + " " + tr("Exam Passed") + "</span>";
    if (exam->preq)
        spans << kSpanPreq + kPrerequisite + " " + tr("Exam Prerequisite") + "</span>";
    // A mark, time or wait of 0 adds no span.
    if (const int mark = Mark(exam))
        spans << kSpan + kTarget + " " + tr("Exam Mark %1").arg(mark) + "</span>";
    if (const int time = Minutes(exam->time))
        spans << kSpan + kClock + " " + tr("Exam Duration %n", nullptr, time) + "</span>";
    if (const int wait = Minutes(exam->wait))
        spans << kSpan + kRetake + " " + tr("Exam Retake %1").arg(WaitPhrase(wait)) + "</span>";
    if (!spans.isEmpty()) {
        // A span cannot break inside; pre-wrap keeps the five joining spaces, and the line may
        // wrap there.
        QLabel *feature = new QLabel(
            QString("<div style='white-space: pre-wrap; line-height: 1.3; text-align: center'>") +
            WSearch::DirectionMark() + spans.join("     ") + "</div>");
        feature->setObjectName("feature");
        feature->setWordWrap(true);
        layout->addWidget(feature);
    }
    return head;
}

void MExam::Questions(QVBoxLayout *layout)
{
    box = new QWidget;
    QVBoxLayout *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    box->hide();
    // Drops only the pointers; the widgets are deleted with the old page.
    questions.clear();
    const QJsonArray items = exam->items;
    for (const QJsonValue &item : items) {
        if (questions.size() == kMaxQuestions)
            break;
        // A skipped entry uses up neither a number nor a place under the cap: object, 7, object
        // gives questions 1 and 2.
        if (!item.isObject())
            continue;
        WQuestion *question = new WQuestion(item.toObject(), questions.size() + 1, folder);
        if (questions.isEmpty())
            question->setObjectName("");
        questions << question;
        column->addWidget(question);
    }
    layout->addWidget(box);
}

// The buttons and labels made here start hidden; Initial shows start when no wait is left.
void MExam::Buttons(QVBoxLayout *layout)
{
    end = new BLoad(tr("End Exam"));
    end->hide();
    start = new BLoad(tr("Start Exam"));
    start->hide();
    failed = Status(tr("Exam Server Failed."), "error");
    timeUp = Status(tr("Exam Time Up."), "error");
    result = Status("", "result");
    waiting = Status("", "error");
    layout->addWidget(end);
    layout->addWidget(start);
    layout->addSpacing(5);
    for (QLabel *label : {failed, timeUp, result, waiting})
        layout->addWidget(label);
}

void MExam::Initial()
{
    qint64 failedAt = 0;
    if (Metas::Number(exam->id, failedAt)) {
        // The stored number counts as seconds since the epoch. A failure 10 minutes ago with a
        // 30-minute wait leaves 1800 - 600 = 1200 seconds; at 0 or below the wait is over and the
        // start button shows.
        const qint64 remaining = failedAt + qint64(Minutes(exam->wait)) * 60 - WallClock::Now().toSecsSinceEpoch();
        if (remaining > 0) {
            Wait(remaining);
            return;
        }
    }
    start->show();
    // The page takes the keyboard: Tab goes on from its Start button.
    FocusReturn::Take(this, start);
}
