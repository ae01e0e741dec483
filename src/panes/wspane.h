#pragma once

#include "panes/wpane.h"

#include <QTimer>

class QLineEdit;
class WLoad;

// A pane with a search field in its head. Typing hides the content behind a busy ring; a pause
// of 1.5 seconds in typing runs Search with the lower-cased text.
class WSPane : public WPane
{
    Q_OBJECT
public:
    explicit WSPane(const QString &titleText, QWidget *parent = nullptr);

    // Filters the pane's rows for the lower-cased query; an empty query shows them all.
    virtual void Search(const QString &text) = 0;
    // Clears the field, shows the title row and hides the search row.
    void CloseSearch();
    // Opens the search row with the keyboard focus in the field.
    void OpenSearch();

    BButton *searchButton;
    QWidget *searchRow;
    QLineEdit *field;
    BButton *closeButton;
    WLoad *busy;
    QTimer timer;

private:
    void Edited();
    void Fire();
    // Hides the busy ring and shows the rows again.
    void Settled();
};
