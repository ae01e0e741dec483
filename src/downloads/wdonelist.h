#pragma once

#include "downloads/nightdone.h"

#include <QDateTime>
#include <QWidget>

class BButton;
class QLabel;
class QVBoxLayout;

// The download list's "Done" section: the files finished in the night window with their sizes,
// and those that failed with the reason under them (NightDone), under a head with the count and a
// button that clears them. Hidden while empty.
class WDoneList : public QWidget
{
    Q_OBJECT

public:
    explicit WDoneList(QWidget *parent = nullptr);

    // A file finished or failed in the window that opened at `night`.
    void Add(const QDateTime &night, const NightDone::File &file);
    // A window opened at `night`: the files of earlier windows go.
    void Night(const QDateTime &night);
    void Clear();
    // The failed files are tried again: their lines go.
    void ClearFailed();
    int Count() const { return count; }

    QLabel *head;
    BButton *clearButton;

signals:
    // The section was emptied or filled.
    void Changed();

private:
    // Builds the lines of every file kept.
    void Load();
    void Line(const NightDone::File &file);
    void ShowCount();
    void RemoveLines();

    QVBoxLayout *lines;
    int count = 0;
};
