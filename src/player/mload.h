#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class WLoad;

// Loading overlay over the player area: the ring with the share loaded, the fetcher's status
// and a link to the network help page.
class MLoad : public QFrame
{
    Q_OBJECT
public:
    explicit MLoad(QWidget *parent = nullptr);

    // Puts the overlay up at fraction (0 to 1) with the status text; an empty text hides the
    // text and the help button.
    void Up(double fraction, const QString &text);
    // Puts the overlay down and stops the ring.
    void Down();

    WLoad *ring;
    QLabel *label;
    QPushButton *help;
    bool hidden = true;
};
