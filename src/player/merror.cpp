/*
 * Turns an error code into the overlay's icon, message, buttons and help link. Show with a code
 * picks the icon, hides the overlay for kErrNone and otherwise asks Table for a matching row; a
 * code without one gets a general message. The row's kind sends the text on to ShowUp, to the text
 * overload of Show or to Direct, and each path ends in Announce. Clicks leave as signals, except
 * help, which opens an address built from the stored anchor.
 */
#include "player/merror.h"

#include "ui/browser.h"
#include "base/hosts.h"
#include "engine/errorcode.h"
#include "player/mpanel.h"
#include "widgets/focusreturn.h"

#include "buildconfig.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

// Side of the error icons, in pixels.
static constexpr int kIconSize = 80;

namespace {
enum Kind { GENERIC, DIRECT, UPDATE };
// What fills the message's placeholders.
enum Fill { NONE, NUMBER, DRIVE, NAME };

// One error's presentation. UPDATE rows leave buttons and foot unread, because ShowUp shows the
// foot and asks for no action button. A GENERIC row needs both help and anchor, which Table hands
// on to Show.
struct Row {
    int code;
    const char *key;
    Fill fill;
    Kind kind;
    int buttons;
    bool foot;          // direct rows: the foot is shown
    const char *help;   // generic rows: help caption key
    const char *anchor; // generic rows: help anchor, %1 = number
};

// Searched from the top, so a second row with the same code would not be reached.
// QT_TRANSLATE_NOOP only marks the keys for extraction; tr() in Table looks them up at run time.
const Row kRows[] = {
    {kErrUpdate, QT_TRANSLATE_NOOP("MError", "App UpNew."), NONE, UPDATE, 0, true, nullptr, nullptr},
    {kErrNet, QT_TRANSLATE_NOOP("MError", "App Net %1."), NUMBER, GENERIC, 0, true,
     QT_TRANSLATE_NOOP("MError", "Net Help"), "errors#net%1"},
    {kErrAudioOutput, QT_TRANSLATE_NOOP("MError", "App Aduio %1."), NUMBER, GENERIC, 0, true,
     QT_TRANSLATE_NOOP("MError", "Err Help"), "settings#aud-err"},
    {kErrExam, QT_TRANSLATE_NOOP("MError", "App Exam %1."), NAME, DIRECT, MError::EXAM, true, nullptr,
     nullptr},
    {kErrFileOpen, QT_TRANSLATE_NOOP("MError", "File Open %1."), NUMBER, GENERIC, MError::RETRY, true,
     QT_TRANSLATE_NOOP("MError", "Err Help"), "errors#fopen"},
    {kErrFileRead, QT_TRANSLATE_NOOP("MError", "File Read %1."), NUMBER, GENERIC, MError::RETRY, true,
     QT_TRANSLATE_NOOP("MError", "Err Help"), "errors#fread"},
    {kErrFileWrite, QT_TRANSLATE_NOOP("MError", "File Write %1."), NUMBER, GENERIC, MError::RETRY, true,
     QT_TRANSLATE_NOOP("MError", "Err Help"), "errors#fwrite"},
    {kErrFileSpace, QT_TRANSLATE_NOOP("MError", "File Space %1 < %2."), DRIVE, GENERIC, MError::RETRY, true,
     QT_TRANSLATE_NOOP("MError", "Err Help"), "errors#fspace"},
    {kErrFileParse, QT_TRANSLATE_NOOP("MError", "File Parse."), NONE, GENERIC,
     MError::RETRY | MError::REDOWNLOAD, true,
     QT_TRANSLATE_NOOP("MError", "Err Help"), "errors#fparse"},
    {kErrNetUpdate, QT_TRANSLATE_NOOP("MError", "Net Update %1."), NUMBER, GENERIC, MError::COURSE, true,
     QT_TRANSLATE_NOOP("MError", "Net Help"), "errors#net%1"},
    {kErrUpdateRequired, QT_TRANSLATE_NOOP("MError", "App UpReq."), NONE, UPDATE, 0, true, nullptr, nullptr},
    {kErrNoHost, QT_TRANSLATE_NOOP("MError", "DL Unknown."), NONE, DIRECT, 0, false, nullptr, nullptr},
    {kErrDlUpdateRequired, QT_TRANSLATE_NOOP("MError", "DL UpReq."), NONE, UPDATE, 0, true, nullptr, nullptr},
    {kErrDlIncomplete, QT_TRANSLATE_NOOP("MError", "DL Incomplete."), NONE, DIRECT, 0, false, nullptr,
     nullptr},
    {kErrDlExpired, QT_TRANSLATE_NOOP("MError", "DL Expired."), NONE, DIRECT, MError::SUPPORT, true,
     nullptr, nullptr},
    {kErrDlLimited, QT_TRANSLATE_NOOP("MError", "DL Limited."), NONE, DIRECT, MError::SUPPORT, true,
     nullptr, nullptr},
};
}

// A help anchor with the error's number filled in where the anchor takes one.
static QString Anchor(const char *anchor, int number)
{
    const QString text(anchor);
    // For number 404, errors#net%1 becomes errors#net404, while settings#aud-err comes back as it
    // is.
    return text.contains("%1") ? text.arg(number) : text;
}

static QPixmap Rendered(const QString &path)
{
    return QIcon(path).pixmap(kIconSize, kIconSize);
}

MError::MError(QWidget *parent)
    : QFrame(parent),
      foot(new QWidget),
      message(new QLabel),
      icon(new QLabel),
      retry(new QPushButton(tr("Retry"))),
      courseRetry(new QPushButton(tr("Retry"))),
      redownload(new QPushButton(tr("Redownload"))),
      exam(new QPushButton(tr("Go to Exam"))),
      support(new QPushButton(tr("Support"))),
      help(new QPushButton),
      red(Rendered(":/img/error.svg")),
      yellow(Rendered(":/img/errory.svg")),
      lock(Rendered(":/img/lock.svg"))
{
    foot->setObjectName("Foot");
    foot->setAttribute(Qt::WA_StyledBackground);
    message->setWordWrap(true);
    // A detail may hold characters such as < or &, which plain text shows as they are instead of
    // reading them as markup.
    message->setTextFormat(Qt::PlainText);
    message->setStyleSheet("font-size: 14px");
    message->setAlignment(Qt::AlignCenter);
    QWidget *strip = new QWidget;
    strip->setObjectName("Btns");
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setCursor(Qt::PointingHandCursor);
    QHBoxLayout *buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(1);
    // The strip's layout makes the strip the buttons' parent. Announce walks the same order to
    // find the first visible button, so keep the two lists alike.
    for (QPushButton *button : {redownload, retry, courseRetry, exam, support, help})
        buttons->addWidget(button);
    QHBoxLayout *footLayout = new QHBoxLayout(foot);
    footLayout->setContentsMargins(5, 0, 5, 0);
    footLayout->addWidget(strip);

    MPanel *panel = new MPanel(this);
    panel->Add(icon, Qt::AlignHCenter);
    panel->Add(message);
    panel->Add(foot);
    // Only help is handled here. The other buttons are connected signal to signal, so the action
    // itself is up to whoever listens.
    connect(help, &QPushButton::clicked, this, &MError::Link);
    connect(retry, &QPushButton::clicked, this, &MError::RetryClicked);
    connect(redownload, &QPushButton::clicked, this, &MError::RedownloadClicked);
    connect(exam, &QPushButton::clicked, this, &MError::ExamClicked);
    connect(courseRetry, &QPushButton::clicked, this, &MError::CourseRetryClicked);
    connect(support, &QPushButton::clicked, this, &MError::SupportClicked);
    hide();
}

void MError::Actions(int buttons)
{
    // Each button is set either way, so none stays visible from the previous error. RETRY |
    // REDOWNLOAD is 0x0C: those two show and the other three hide.
    support->setVisible(buttons & SUPPORT);
    retry->setVisible(buttons & RETRY);
    redownload->setVisible(buttons & REDOWNLOAD);
    exam->setVisible(buttons & EXAM);
    courseRetry->setVisible(buttons & COURSE);
}

void MError::Show(const QString &text, const QString &anchor, int buttons,
                  const QString &helpCaption)
{
    // An earlier Direct may have hidden the foot and the help button, so both are shown again
    // here.
    foot->show();
    message->setText(text);
    Actions(buttons);
    show();
    help->setText(helpCaption);
    help->show();
    this->anchor = anchor;
    Announce();
}

void MError::ShowUp(const QString &text)
{
    // The leading ../ climbs out of the help directory that HelpUrl puts in front, so the link
    // ends at /player/ with the platform in its fragment.
    Show(text, QString("../#p%1").arg(BuildConfig::platform), 0, tr("App DL"));
}

void MError::Direct(const QString &text, bool footShown, int buttons)
{
    // Hiding the foot hides its buttons too, whatever the bits ask for, and Announce then moves no
    // focus.
    foot->setVisible(footShown);
    message->setText(text);
    help->hide();
    Actions(buttons);
    show();
    Announce();
}

void MError::Announce()
{
    // The name is set before the alert goes out, so a screen reader that asks for it gets the new
    // message.
    setAccessibleName(message->text());
    QPushButton *first = nullptr;
    for (QPushButton *button : {redownload, retry, courseRetry, exam, support, help}) {
        button->setAccessibleDescription(message->text());
        if (!first && button->isVisibleTo(this) && foot->isVisibleTo(this))
            first = button;
    }
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (first)
        FocusReturn::Take(this, first);
}

bool MError::Table(int code, int number, const QString &detail)
{
    for (const Row &row : kRows) {
        if (row.code != code)
            continue;
        QString text = tr(row.key);
        // DRIVE fills both places in one call, detail as %1 and number as %2, so a %2 inside the
        // detail is not taken for a placeholder.
        if (row.fill == NUMBER)
            text = text.arg(number);
        else if (row.fill == NAME)
            text = text.arg(detail);
        else if (row.fill == DRIVE)
            text = text.arg(detail, QString::number(number));
        if (row.kind == UPDATE)
            ShowUp(text);
        else if (row.kind == DIRECT)
            Direct(text, row.foot, row.buttons);
        else
            Show(text, Anchor(row.anchor, number), row.buttons, tr(row.help));
        return true;
    }
    return false;
}

void MError::Show(int code, int number, const QString &detail)
{
    // Chosen before the lookup, so a code without a row has its icon too, the red one.
    icon->setPixmap(code == kErrUpdate ? yellow : code == kErrExam ? lock : red);
    if (code == kErrNone) {
        hide();
        return;
    }
    if (Table(code, number, detail))
        return;
    // Below kPlayCodes a detail replaces the general message altogether, and no button is offered.
    if (code < kPlayCodes) {
        const QString text = detail.isEmpty() ? tr("Unknown Error %1-%2.").arg(code).arg(number)
                                              : detail;
        Direct(text, false, 0);
        return;
    }
    // The number is negated for display: -5 appears as the code, a dash and 5.
    Direct(tr("App Play %1.").arg(QString("%1-%2").arg(code).arg(-number)), true,
           REDOWNLOAD | RETRY);
}

QUrl MError::HelpUrl() const
{
    return QUrl("https://" + Hosts::helpHost + "/player/help/" + anchor);
}

void MError::Link() { Browser::Open(HelpUrl()); }
