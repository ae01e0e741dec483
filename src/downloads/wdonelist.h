#pragma once

#include <QDateTime>
#include <QWidget>

class BButton;
class QLabel;
class QVBoxLayout;

// The download list's "Done" section: the files finished in the night window with their sizes
// (NightDone), under a head with the count and a button that clears them. Hidden while empty.
class WDoneList : public QWidget
{
    Q_OBJECT

public:
    explicit WDoneList(QWidget *parent = nullptr);

    // A file finished in the window that opened at `night`.
    void Add(const QDateTime &night, const QString &name, qint64 size);
    // A window opened at `night`: the files of earlier windows go.
    void Night(const QDateTime &night);
    void Clear();
    int Count() const { return count; }

    QLabel *head;
    BButton *clearButton;

signals:
    // The section was emptied or filled.
    void Changed();

private:
    void Load();
    void Line(const QString &name, qint64 size);
    void ShowCount();
    void RemoveLines();

    QVBoxLayout *lines;
    int count = 0;
};
