#include "player/mload.h"

#include "app/hosts.h"
#include "player/wload.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

MLoad::MLoad(QWidget *parent)
    : QFrame(parent),
      ring(new WLoad(80, 9, 14, QColor("#0055d4"))),
      label(new QLabel),
      help(new QPushButton(tr("Network Help")))
{
    QWidget *panel = new QWidget;
    panel->setMaximumSize(350, 210);
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QVBoxLayout *column = new QVBoxLayout(panel);
    column->setSpacing(15);
    column->setContentsMargins(8, 8, 8, 8);
    column->addStretch();
    column->addWidget(ring, 0, Qt::AlignHCenter);
    label->setStyleSheet("font-size: 14px");
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->hide();
    column->addWidget(label);
    help->setCursor(Qt::PointingHandCursor);
    help->hide();
    column->addWidget(help, 0, Qt::AlignHCenter);
    column->addStretch();
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    connect(help, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl("https://" + Hosts::helpHost + "/player/"));
    });
    hide();
}

void MLoad::Up(double fraction, const QString &text)
{
    hidden = false;
    ring->Show(fraction);
    label->setText(text);
    label->setVisible(!text.isEmpty());
    help->setVisible(!text.isEmpty());
    show();
}

void MLoad::Down()
{
    hidden = true;
    ring->animation.stop();
    ring->hide();
    hide();
}
