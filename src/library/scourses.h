#pragma once

#include "panes/wspane.h"

class QVBoxLayout;
class WSide;

// The courses list, the side panel's home pane: one row per course in the library, most
// recently opened first, with the buttons to the download list, the settings and adding a
// course in its head.
class SCourses : public WSPane
{
    Q_OBJECT
public:
    explicit SCourses(WSide *side);

    // Rebuilds the rows from the database; false (the error shown) when the query fails.
    bool Fill();
    // Keeps the rows whose lower-cased name or description contains the text.
    void Search(const QString &text) override;
    // Asks for a course key (filled in with `key`) and opens the course it names.
    void AddCourse(const QString &key = QString());

    WSide *side;
    BButton *download;
    BButton *setting;
    BButton *add;
    QVBoxLayout *rows = nullptr;
};
