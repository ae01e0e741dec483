#pragma once

#include <QFrame>
#include <QString>

// Base of every row of the course view that takes part in its search.
class WSearch : public QFrame
{
    Q_OBJECT

public:
    explicit WSearch(QWidget *parent = nullptr);

    // Shows or hides the row for the lower-cased query; returns whether it stays visible.
    virtual bool Search(const QString &query);

    QString searchName; // lower-cased name
    QString searchDesc; // lower-cased description
};
