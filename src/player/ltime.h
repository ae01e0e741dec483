#pragma once

#include <QLabel>

// Position label of the foot bar: "current/total" or "-remaining/total"; a click switches.
class LTime : public QLabel
{
    Q_OBJECT
public:
    explicit LTime(QWidget *parent = nullptr);

    // The QTime format that fits an item of this many seconds: minutes and seconds always, hours
    // when the item has them.
    static QString FormatFor(int seconds);
    // Sets the item's length and the matching format.
    void Setup(int seconds);
    void Playing(int seconds);

    int total = 0;
    int current = 0;
    bool remaining = false;
    QString format = "hh:mm:ss";

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString Time(int seconds) const;
};
