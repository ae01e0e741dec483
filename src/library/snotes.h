#pragma once

#include "panes/wpane.h"

#include <QByteArray>
#include <QSet>

// The notes pane: the open course's notes by item and moment. Items are headed by their number
// and title; a note whose item has left the course stays, under the title it had, marked as
// removed.
class SNotes : public WPane
{
    Q_OBJECT
public:
    explicit SNotes(QWidget *parent = nullptr);

    // Rebuilds the list of a course's notes; `present` holds the ids of the items in the course.
    void Fill(const QByteArray &lid, const QByteArray &cid, const QSet<QByteArray> &present);

signals:
    void PlayClicked(const QByteArray &item, int seconds);
    // A note was edited or deleted.
    void Changed();

private:
    QByteArray lid;
    QByteArray cid;
    QSet<QByteArray> present;
};
