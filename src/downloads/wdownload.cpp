#include "downloads/wdownload.h"
#include "engine/errorcode.h"

#include "base/shorttitle.h"
#include "downloads/sdownloads.h"
#include "downloads/nightdownloader.h"
#include "widgets/bbutton.h"
#include "widgets/wload.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QNetworkReply>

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
}

WDownload::WDownload(SDownloads *list, int id, const QByteArray &lid, const QByteArray &cid, const QByteArray &mid,
                     int low, qint64 size, const QString &name)
    : id(id), size(size), low(low), lid(lid), cid(cid), mid(mid), list(list)
{
    layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *remove = new BButton("close", tr("Delete"), kDeleteIcon, kDeleteButton);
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
}

void WDownload::Pause(bool stopped)
{
    if (error)
        error->hide();
    if (!spinner) {
        spinner = new WLoad(kSpinnerSize, kSpinnerPen, 0, QColor("#FFF"));
        layout->addWidget(spinner);
    }
    spinner->Show(stopped ? 1 : 0);
}

void WDownload::Progress(double fraction)
{
    progress->setText(QString::number(int(fraction * 100)) + "%");
}

void WDownload::Fail(int kind, int code)
{
    if (spinner)
        spinner->Show(1);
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
}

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
    case QNetworkReply::OperationCanceledError:
        return tr("DL No Answer.");
    default:
        return tr("DL Network %1.").arg(networkError);
    }
}
