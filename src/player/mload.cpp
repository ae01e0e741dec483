/*
 * Covers the player area while something loads, with a ring, a status and a help button stacked in
 * a centred panel. Up may be called again and again to update the share and text, and Down takes
 * the overlay away; the hidden flag follows the latest of the two calls.
 */
#include "player/mload.h"

#include "ui/stylesheet.h"
#include "base/hosts.h"
#include "player/mpanel.h"
#include "widgets/wload.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

MLoad::MLoad(QWidget *parent)
    : QFrame(parent),
      ring(new WLoad(80, 9, 14, StyleColours::Accent())),
      label(new QLabel),
      help(new QPushButton(tr("Network Help")))
{
    label->setStyleSheet("font-size: 14px");
    label->setAlignment(Qt::AlignCenter);
    // The status is shown literally, even if it contains markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true); // a long fetcher status wraps inside the panel
    label->hide();
    help->setCursor(Qt::PointingHandCursor);
    help->hide();
    // The panel installs its own layout on this frame, so no other layout may be set here.
    MPanel *panel = new MPanel(this);
    panel->Add(ring, Qt::AlignHCenter);
    panel->Add(label);
    panel->Add(help, Qt::AlignHCenter);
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
    // A screen reader reads the ring as a busy progress bar named after what it waits for.
    setAccessibleName(text.isEmpty() ? tr("Loading") : text);
    label->setVisible(!text.isEmpty());
    help->setVisible(!text.isEmpty());
    show();
}

void MLoad::Down()
{
    hidden = true;
    // Hiding the overlay alone would not stop the animation.
    ring->animation.stop();
    ring->hide();
    hide();
}
