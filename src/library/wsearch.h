#pragma once

#include <QDir>
#include <QFrame>
#include <QString>

class LRichText;

// Base of every row of the course view, with the lower-cased texts that its search compares
// and the text helpers that the rows share.
class QFontMetrics;

class WSearch : public QFrame
{
    Q_OBJECT

public:
    explicit WSearch(QWidget *parent = nullptr);

    // Whether an HTML description has any visible text (markup and white space alone do not).
    static bool Visible(const QString &html);
    // The description label of a row: links highlighted, word wrap, links to the browser,
    // pictures from the course's `data` folder only.
    // It runs in the direction of its own text, whatever the interface's.
    static LRichText *Description(const QString &html, const QDir &data);
    // A name cut short and elided at the right to the width that titles get.
    static QString Elide(const QString &text);
    // The direction mark that makes a text take the interface's direction.
    static QString DirectionMark();
    // The direction mark of a text's own writing (its first strong letter, markup left out),
    // so that a title in another language than the interface's keeps its punctuation in place.
    static QString MarkOf(const QString &text);
    // "rtl" or "ltr" for a block of HTML, by its own text.
    static QString DirOf(const QString &html);
    // Font metrics against which titles are elided (about 78 pixels per average character),
    // set by the window.
    static QFontMetrics *fmetrics;

    QString searchName; // lower-cased name
    QString searchDesc; // lower-cased description
};
