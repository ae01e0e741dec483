#pragma once

#include "library/wcontent.h"

#include <QDir>

// A text row: an HTML page ("txt") or a page of downloadable files ("dls").
class WText : public WContent
{
    Q_OBJECT
public:
    // Every "/img" in the page points at the course folder's "data" sub-folder.
    WText(int number, const QJsonObject &entry, WSegment *segment, WExam *gate, const QDir &folder);

    QString text;
};
