#pragma once

#include <QDir>
#include <QList>
#include <QTextBrowser>
#include <QTextFragment>

// Text viewer of the player area: the HTML page of a text item, its pictures centred in blocks
// of their own and never wider than the viewer. Links open in the system browser for http,
// https and mailto only; the viewer never navigates itself, and the only local files it loads
// are pictures of the course's "data" folder (any other resource reads as empty).
class MText : public QTextBrowser
{
    Q_OBJECT
public:
    explicit MText(QWidget *parent = nullptr);

    // Builds and shows the page of a text item: its name as the heading, then its text, from
    // which line breaks directly before a pre or img element are dropped (in place). Pictures
    // are read from `data` only.
    void Show(const QString &name, QString &text, const QDir &data);
    // Opens a link of the page, when its scheme is one the browser may take.
    static bool Follow(const QUrl &link);

    QList<QTextFragment> images; // the page's pictures, in document order

protected:
    void resizeEvent(QResizeEvent *event) override;
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void FindImages();
    void Blocks();
    // The local picture file an image name stands for, or an empty string when it lies outside
    // the data folder.
    QString PicturePath(const QUrl &url) const;

    QDir data;
};
