#pragma once

#include <QDir>
#include <QFrame>
#include <QString>

class LRichText;

// Base of every row of the course view that takes part in its search, with the text helpers
// that the rows share.
class WSearch : public QFrame
{
    Q_OBJECT

public:
    explicit WSearch(QWidget *parent = nullptr);

    // Shows or hides the row for the lower-cased query; returns whether it stays visible.
    virtual bool Search(const QString &query);

    // Whether an HTML description has any visible text (markup and white space alone do not).
    static bool Visible(const QString &html);
    // The description label of a row: links highlighted, word wrap, links to the browser,
    // pictures from the course's `data` folder only.
    static LRichText *Description(const QString &html, const QString &mark, const QDir &data);
    // A name cut short and elided at the right to the width that titles get.
    static QString Elide(const QString &text);
    // The direction mark that makes a text take the interface's direction.
    static QString DirectionMark();

    QString searchName; // lower-cased name
    QString searchDesc; // lower-cased description
};
