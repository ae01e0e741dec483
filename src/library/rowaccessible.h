#pragma once

#include <QAccessibleWidget>

class WContent;

// What a screen reader is told of a row of the side panel: a course or an item is a list item, a
// segment's heading a heading that expands and collapses; an item says its number, title, kind,
// length and how far the learner got ("watched 40 %", "locked until the exam X is passed").
class RowAccessible : public QAccessibleWidget
{
public:
    // Makes rows known to the accessibility layer, before any row is made.
    static void Install();
    // The text read for an item row.
    static QString Spoken(const WContent *row);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    RowAccessible(QWidget *row, QAccessible::Role role);
    static QAccessibleInterface *Make(const QString &key, QObject *object);
};
