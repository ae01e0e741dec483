#pragma once

#include <QPoint>
#include <QSize>

struct AVFrame;
class QWidget;

// A video surface of the player area. It owns the frame it shows (at most one): a new frame
// frees the previous one. Each implementation is also a widget.
class MVideo
{
public:
    virtual ~MVideo();
    // Places the surface at position with the given size inside the player area.
    virtual void Size(const QPoint &position, const QSize &size);
    // Shows the surface for a video of width x height, cleared; a width of 0 hides it and
    // keeps the frame.
    virtual void Show(int width, int height);
    // Takes ownership of frame (may be null) and draws it.
    virtual void Paint(AVFrame *frame) = 0;

    // The surface as a widget.
    QWidget *Widget();

    AVFrame *frame = nullptr;
    int videoWidth = 0;
    int videoHeight = 0;

protected:
    // Frees the frame shown and keeps this one.
    void Keep(AVFrame *next);
};
