#pragma once

#include <QListView>
#include <QStyledItemDelegate>

// The transcript's list: one row a cue, the time and the speaker above the text, each cue in
// the direction of its own writing; the current line on the accent colour, search hits marked at
// their edge. Up, Down, Home and End move between lines; Enter or a click chooses one.
class TranscriptView : public QListView
{
    Q_OBJECT

public:
    explicit TranscriptView(QWidget *parent = nullptr);

    // Brings a row into view without counting as the learner's scrolling.
    void Reveal(int row);

signals:
    void Chosen(int row);
    // The learner scrolled the list or moved along it: following stops.
    void Browsed();
    // The pointer came over the list, or left it.
    void Hovered(bool over);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool revealing = false;
};

// Draws a transcript row and gives its height at the view's width.
class TranscriptDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The rectangles of the head line (time and speaker) and of the text within a row.
    static QRect TextRect(const QRect &row, const QFontMetrics &metrics);
};
