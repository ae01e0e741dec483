/*
 * Shows a short-lived icon and text over the picture in answer to a key. Show chooses the icon for
 * the kind, fills the label, places the frame by its new contents and starts a single-shot timer
 * that hides it. A call made while the indicator is up replaces the contents and starts the time
 * afresh.
 */
#include "player/mindicator.h"

#include "base/configs.h"
#include "player/wgain.h"
#include "widgets/svgiconengine.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

// The indicator's least width, its height and its distance from the top of the area (below the
// head bar), in pixels.
static constexpr int kIndicatorLeastWidth = 140;
static constexpr int kIndicatorHeight = 56;
static constexpr int kIndicatorTop = 80;
static constexpr int kIndicatorIcon = 32;

MIndicator::MIndicator(QWidget *parent) : QFrame(parent), icon(new QLabel), label(new QLabel)
{
    setObjectName("indicator");
    setStyleSheet("#indicator {background: rgba(0, 0, 0, 0.7); border-radius: 8px;}"
                  "QLabel {color: #FFF; font-size: 18px; font-weight: bold;}");
    // Clicks pass through to whatever lies under the indicator.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without settings the direction falls back to left to right.
    setLayoutDirection(CONFS && !CONFS->ltr ? Qt::RightToLeft : Qt::LeftToRight);
    label->setTextFormat(Qt::PlainText);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 14, 6);
    row->setSpacing(10);
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(label);
    row->addStretch();
    // The drawing is read once and kept, since Show derives a new icon from it for each volume. If
    // it cannot be opened, volumeSvg stays empty.
    QFile file(":/img/volume.svg");
    if (file.open(QIODevice::ReadOnly))
        volumeSvg = file.readAll();
    timer.setSingleShot(true);
    timer.setInterval(kShownMs);
    connect(&timer, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void MIndicator::Show(Kind shown, const QString &text, int volume, int ms)
{
    // Kept after the indicator hides, so Shown tells the last kind shown.
    kind = shown;
    QIcon picture;
    switch (kind) {
    case Kind::Volume:
        // QIcon takes ownership of the engine.
        picture = QIcon(new SVGIconEngine(WGain::Svg(volumeSvg, volume)));
        break;
    case Kind::Muted:
        picture = QIcon(":/img/mute.svg");
        break;
    case Kind::Rate:
        picture = QIcon(":/img/rate.svg");
        break;
    case Kind::Back:
        picture = QIcon(":/img/a1l.svg");
        break;
    case Kind::Forward:
        picture = QIcon(":/img/a1r.svg");
        break;
    case Kind::Captions:
        picture = QIcon(":/img/captions.svg");
        break;
    }
    icon->setPixmap(picture.pixmap(kIndicatorIcon, kIndicatorIcon));
    label->setText(text);
    setAccessibleName(text);
    // Comes after the icon and text are set, because Place takes the width from the size hint.
    if (parentWidget())
        Place(parentWidget()->width());
    show();
    raise();
    // Restarts a running timer, and ms replaces the interval set in the constructor.
    timer.start(ms);
}

QString MIndicator::Text() const { return label->text(); }

void MIndicator::Place(int areaWidth)
{
    // For a hint of 100 in an area 640 wide, the width is 140 and the left edge 250.
    const int width = std::max(kIndicatorLeastWidth, sizeHint().width());
    setGeometry((areaWidth - width) / 2, kIndicatorTop, width, kIndicatorHeight);
}
