#pragma once

#include <QFrame>

class QLabel;
class WLoad;

// Button that shows a small turning ring while its action is busy and ignores clicks meanwhile.
class BLoad : public QFrame
{
    Q_OBJECT
public:
    explicit BLoad(const QString &text, QWidget *parent = nullptr);

    // Starts or stops the busy state and its ring.
    void Busy(bool on);

    WLoad *ring;
    QLabel *label;
    bool busy = false;

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Enter and Space use it as a click does; a screen reader reads it as a button.
    void keyPressEvent(QKeyEvent *event) override;
};
