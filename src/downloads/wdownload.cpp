/*
 * Draws one row of the download list and turns the fractions reported to it into bytes done, speed
 * and time left. Progress compares each report with the one before and smooths the rate; Pause and
 * Fail end that measurement through Still, so that idle time never enters the speed. The line
 * under the name is shared: ShowDetail writes the figures there, Fail puts the reason over them,
 * and the next Progress replaces it again if the size is known.
 */
#include "downloads/wdownload.h"
#include "engine/errorcode.h"

#include "base/shorttitle.h"
#include "base/wallclock.h"
#include "downloads/filesize.h"
#include "downloads/sdownloads.h"
#include "downloads/nightdownloader.h"
#include "widgets/bbutton.h"
#include "widgets/wload.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QNetworkReply>
#include <QVBoxLayout>

namespace {
// Width the name is elided to, in pixels.
constexpr int kNameWidth = 200;
// Delete button: icon side and button side.
constexpr int kDeleteIcon = 10;
constexpr int kDeleteButton = 14;
// Spinner: ring diameter and pen width.
constexpr int kSpinnerSize = 14;
constexpr int kSpinnerPen = 3;
// Side of the error icon.
constexpr int kErrorIcon = 16;
// Weight of the latest step in the moving average of the speed.
constexpr double kSpeedWeight = 0.3;
}

WDownload::WDownload(SDownloads *list, int id, const QByteArray &lid, const QByteArray &cid, const QByteArray &mid,
                     int low, qint64 size, const QString &name)
    : id(id), size(size), low(low), lid(lid), cid(cid), mid(mid), name(name), list(list)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(layout);
    auto *remove = new BButton("close", tr("Delete"), kDeleteIcon, kDeleteButton);
    // The constructor's parameter `list` hides the member of that name, and the lambda captures
    // only `this`, so the member is named through it.
    connect(remove, &QPushButton::clicked, this, [this] { this->list->Delete(this); });
    layout->addWidget(remove);
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(label->fontMetrics().elidedText(ShortTitle::Cut(name), Qt::ElideRight, kNameWidth));
    label->setToolTip(ShortTitle::Tip(name));
    layout->addWidget(label);
    layout->addStretch();
    progress = new QLabel;
    layout->addWidget(progress);
    detail = new QLabel(FileSize::Known(size) ? FileSize::Text(size) : FileSize::State(size, 0));
    detail->setObjectName(QStringLiteral("detail"));
    detail->setTextFormat(Qt::PlainText);
    // A long reason wraps instead of widening the row past the panel.
    detail->setWordWrap(true);
    detail->setStyleSheet(QStringLiteral("color: #AAA;"));
    // Indented by the width of the delete button, so that the line sits under the name and not
    // under the button.
    detail->setContentsMargins(kDeleteButton, 0, 0, 0);
    column->addWidget(detail);
}

// The spinner is made on the first call and kept. The value handed to its Show is 1 to hide it and
// 0 to run it.
void WDownload::Pause(bool stopped)
{
    if (error)
        error->hide();
    if (!spinner) {
        spinner = new WLoad(kSpinnerSize, kSpinnerPen, 0, QColor("#FFF"));
        layout->addWidget(spinner);
    }
    spinner->Show(stopped ? 1 : 0);
    if (stopped)
        Still();
}

void WDownload::Progress(double fraction)
{
    // The percent is cut, not rounded: 0.999 reads 99%, so a file does not look finished early.
    progress->setText(QString::number(int(fraction * 100)) + "%");
    const qint64 bytes = qint64(qBound(0.0, fraction, 1.0) * double(size));
    const qint64 now = WallClock::SteadyMs();
    // The first report after a standstill has no earlier time to compare with and only sets the
    // starting point. From then on 200,000 more bytes in 500 ms make a rate of 400,000 a second;
    // with a speed of 300,000 so far the average becomes 330,000.
    if (timing && now > sampledMs && bytes > sampled) {
        const double rate = double(bytes - sampled) * 1000.0 / double(now - sampledMs);
        // A moving average, so that one slow or quick step does not throw the time left about.
        speed = speed > 0 ? speed * (1 - kSpeedWeight) + rate * kSpeedWeight : rate;
    } else if (bytes < sampled) {
        speed = 0; // fetched afresh from the start
    }
    sampled = bytes;
    sampledMs = now;
    timing = true;
    ShowDetail();
}

// Keeps `sampled`, so the bytes done stay on show while speed and time left go. With `timing` off,
// the next Progress does not count the pause as transfer time.
void WDownload::Still()
{
    speed = 0;
    timing = false;
    ShowDetail();
}

void WDownload::ShowDetail()
{
    if (!FileSize::Known(size))
        return;
    QString text = tr("%1 of %2").arg(FileSize::Text(sampled), FileSize::Text(size));
    // No time left is shown without a speed, which also keeps the division off zero, nor once all
    // bytes are in. With 600,000 bytes to go at 90,000 a second, 6.67 is rounded to 7 seconds.
    if (speed > 0 && sampled < size) {
        const qint64 left = qint64((size - sampled) / speed + 0.5);
        text += QStringLiteral(" · ") + tr("%1/s").arg(FileSize::Text(qint64(speed))) + QStringLiteral(" · ") +
                tr("%1 left").arg(Clock(left));
    }
    detail->setText(text);
}

QString WDownload::Clock(qint64 seconds)
{
    const qint64 h = seconds / 3600;
    // Minutes are padded only behind an hour: 65 seconds give 1:05, 3725 give 1:02:05.
    const QString ms = QStringLiteral("%1:%2").arg(seconds / 60 % 60, h > 0 ? 2 : 1, 10, QLatin1Char('0'))
                           .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return h > 0 ? QString::number(h) + QLatin1Char(':') + ms : ms;
}

void WDownload::Fail(int kind, int code)
{
    if (spinner)
        spinner->Show(1);
    // Has to come before the reason is written below, because it rewrites the same line with the
    // bytes done.
    Still();
    if (!error) {
        error = new QLabel;
        error->setPixmap(QIcon(":/img/error.svg").pixmap(kErrorIcon, kErrorIcon));
        error->setContentsMargins(0, 0, 0, 2);
        layout->addWidget(error);
    }
    // As rich text the tip wraps, so that a long reason stays readable beside the panel.
    const QString tip = Tip(kind, code);
    error->setToolTip(tip.isEmpty() ? tip : QStringLiteral("<p>") + tip.toHtmlEscaped() + QStringLiteral("</p>"));
    error->show();
    // The reason stays readable under the name, not only in the tool tip.
    if (!tip.isEmpty())
        detail->setText(tip);
}

// Static, so that the done list can word a failure without a row. What `code` means depends on the
// kind: it is printed for open and write failures, read as a network error for kDlRetrying, and
// ignored for the rest.
QString WDownload::Tip(int kind, int code)
{
    switch (kind) {
    case kDlNoSpace:
        return tr("File Space.");
    case kDlOpenFailed:
        return tr("File Open %1.").arg(code);
    case kDlWriteFailed:
        return tr("File Write %1.").arg(code);
    case kDlExpired:
        return tr("DL Expired.");
    case kDlLimited:
        return tr("DL Limited.");
    case kDlRetrying:
        return Retrying(code);
    case kDlWrongAnswer:
        return tr("DL Wrong Answer.");
    default:
        return QString();
    }
}

QString WDownload::Retrying(int networkError)
{
    switch (networkError) {
    case QNetworkReply::HostNotFoundError:
        return tr("DL Host Not Found.");
    case QNetworkReply::ConnectionRefusedError:
        return tr("DL Connection Refused.");
    case QNetworkReply::SslHandshakeFailedError:
        return tr("DL TLS Refused.");
    case QNetworkReply::TimeoutError:
    // Qt also reports a request ended by its transfer timeout as cancelled, so both read as no
    // answer.
    case QNetworkReply::OperationCanceledError:
        return tr("DL No Answer.");
    default:
        return tr("DL Network %1.").arg(networkError);
    }
}
