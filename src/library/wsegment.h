#pragma once

#include "library/wsearch.h"

#include <QDir>
#include <QJsonObject>

class LRichText;
class QVBoxLayout;
class WSegHead;

// A segment (chapter) of the course view: a heading, and a body with the description and the
// content rows that is hidden while the segment is collapsed.
class WSegment : public WSearch
{
    Q_OBJECT
public:
    // Pictures of the description come from `data`, the course's "data" folder.
    WSegment(const QJsonObject &entry, const QDir &data);

    // Shows or hides the body and turns the arrow.
    void SetExpanded(bool on);

signals:
    // The segment was opened or closed.
    void ExpandedChanged();

public:
    QString id; // the entry's "_id"
    bool expanded = false;
    bool current = false;
    WSegHead *head;
    QWidget *body;
    QVBoxLayout *bodyLayout;
    LRichText *descLabel = nullptr; // first in the body, when the description has visible text
};
