#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class Thumbnailer;
class WSlider;

// What lies under the pointer on the seek bar: the time there beside the chapter's name and,
// for a video whose file holds that part already, a small picture of that moment (the key
// frame before it, from a Thumbnailer). It floats over the player area above the bar, follows
// the pointer and goes when the pointer leaves the bar.
class SeekPreview : public QFrame
{
    Q_OBJECT
public:
    // Watches `seek`; the preview is a child of `area` (the player area).
    SeekPreview(WSlider *seek, QWidget *area);

    // A new item of `seconds` length whose pictures come from `file` (empty: none, audio).
    void Start(const QString &file, int seconds);
    // The item's file holds its start up to `seconds`.
    void Loaded(int seconds);
    // Shows the preview for the pointer at x on the bar.
    void Hover(int x);
    // The moment under x on the bar.
    int SecondsAt(int x) const;
    QString Text() const;
    bool HasPicture() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Picture(int seconds, const QImage &picture);
    void Place(int x);

    WSlider *seek;
    Thumbnailer *thumbs;
    QLabel *picture;
    QLabel *label;
    bool pictures = false; // the item has a picture file
    int loaded = 0;
    int shown = -1; // the moment on show
    int hoverX = 0; // where the pointer is on the bar
    QString format = "m:ss";
};
