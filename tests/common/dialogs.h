#pragma once

#include "ui/wdialog.h"
#include "library/waddcourse.h"

#include <QApplication>
#include <QWidget>

// The dialogs the window puts on screen, found as the learner sees them: each is a window of its
// own.

// The dialog of a form, while it is on screen.
inline WDialog *ShownDialog(QWidget *form)
{
    auto *dialog = form ? qobject_cast<WDialog *>(form->window()) : nullptr;
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// "Add Course", while it is on screen.
inline WAddCourse *AddCourseDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *form = widget->findChild<WAddCourse *>(); form && ShownDialog(form))
            return form;
    return nullptr;
}

// The message dialog on screen other than "Add Course", if any.
inline WDialog *MessageDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<WDialog *>(widget);
            dialog && dialog->isVisible() && !dialog->findChild<WAddCourse *>())
            return dialog;
    return nullptr;
}

inline void CloseDialogs()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<WDialog *>(widget))
            delete widget;
}
