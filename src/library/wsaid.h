#pragma once

#include "library/coursetranscripts.h"

#include <QFrame>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// The course view's search in what was said: a heading, one row a line of a transcript that
// holds the words searched ("item, time, line"), and a note on the transcripts that could not be
// searched because they are not fetched yet. A click on a row, or Enter on it, asks to play its
// item from that moment.
class WSaid : public QFrame
{
    Q_OBJECT

public:
    explicit WSaid(QWidget *parent = nullptr);

    // Shows `hits`, naming their items by `names` (by item index); `missing` transcripts were
    // not searched. Hidden for an empty search.
    void Show(const QVector<CourseTranscripts::Hit> &hits, const QVector<QString> &names, int missing, bool searching);
    int Rows() const { return rows.size(); }
    QWidget *Row(int i) const { return rows.value(i); }

    // Most lines listed.
    static const int kMostRows = 50;

signals:
    void PlayClicked(int item, qint64 ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *MakeRow(const CourseTranscripts::Hit &hit, const QString &name);

    QLabel *heading;
    QLabel *missingNote;
    QVBoxLayout *column;
    QScrollArea *list;
    QVector<QWidget *> rows;
};
