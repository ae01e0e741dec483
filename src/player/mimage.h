#pragma once

#include <QWidget>

// Image viewer of the player area: shows a course or item picture.
// Its place in the player area's stack is fixed; its content is built by its own pane.
class MImage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
