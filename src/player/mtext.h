#pragma once

#include <QWidget>

// Text viewer of the player area: shows the HTML page of a text item.
// Its place in the player area's stack is fixed; its content is built by its own pane.
class MText : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
