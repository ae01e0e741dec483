#pragma once

#include <QWidget>

// Exam runner of the player area: takes the user through an exam.
// Its place in the player area's stack is fixed; its content is built by its own pane.
class MExam : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
