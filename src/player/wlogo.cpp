/*
 * Lays out a picture and the version text in a centred column on a black background, with equal
 * stretches above and below.
 */
#include "player/wlogo.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

// Side of the logo picture, in pixels.
static constexpr int kLogoSize = 150;

WLogo::WLogo(QWidget *parent) : QWidget(parent)
{
    // Without this attribute a plain QWidget subclass does not paint the background its style
    // sheet sets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("background: #000");
    QLabel *picture = new QLabel;
    picture->setPixmap(QIcon(":/skin/logo").pixmap(kLogoSize, kLogoSize));
    picture->setFixedSize(kLogoSize, kLogoSize);
    QLabel *version = new QLabel(tr("Version %1").arg(QCoreApplication::applicationVersion()));
    version->setStyleSheet("font-size: 15px");
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addStretch();
}
