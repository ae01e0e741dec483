#pragma once

#include <QDir>
#include <QLabel>
#include <QString>

class CourseDocument;

// A word-wrapped label of rich text from a course: descriptions, exam questions and options.
// It lays out and paints a CourseDocument of its own instead of the label's text, so the text
// loads pictures from the course's "data" folder only and nothing else. A click on a link opens
// it in the browser for http, https and mailto only; every other click goes on to the parent.
// It stays a QLabel so that the style sheets' label rules give it its font and colour.
class LRichText : public QLabel
{
    Q_OBJECT
public:
    LRichText(const QString &html, const QDir &data, QWidget *parent = nullptr);

    // Opens a link in the browser when its scheme is http, https or mailto (saying so where
    // nothing can open it).
    static bool Follow(const QUrl &link);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CourseDocument *const document;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Lays the document out for a width of the whole label.
    void Layout(int width) const;
    void TextOption();
    // The link under a point of the label, or an empty string.
    QString Anchor(const QPoint &point) const;

    QString pressed; // the link under the last press of the left button
};
