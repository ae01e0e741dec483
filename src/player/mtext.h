#pragma once

#include <QDir>
#include <QList>
#include <QTextBrowser>
#include <QTextFragment>

// Text viewer of the player area: the HTML page of a text item, its pictures centred in blocks
// of their own and never wider than the viewer. Links open in the system browser for http,
// https and mailto only; the viewer never navigates itself, and the only local files it loads
// are the pictures of the course's "data" folder that CourseDocument accepts (any other
// resource reads as empty). The heading is the item's name as plain text, cut short, unless the
// page opens with a heading of that name itself.
class MText : public QTextBrowser
{
    Q_OBJECT
public:
    explicit MText(QWidget *parent = nullptr);

    // Builds and shows the page of a text item: its name as the heading (unless the text opens
    // with it), then its text, from
    // which line breaks directly before a pre or img element are dropped (in place). Pictures
    // are read from `data` only.
    void Show(const QString &name, QString &text, const QDir &data);

    QList<QTextFragment> images; // the page's pictures, in document order

protected:
    void resizeEvent(QResizeEvent *event) override;
    QVariant loadResource(int type, const QUrl &name) override;

    // Whether the page's HTML opens with a heading (h1 to h6) that reads as the title.
    static bool OpensWith(const QString &html, const QString &title);

private:
    void FindImages();
    void Blocks();

    QDir data;
};
