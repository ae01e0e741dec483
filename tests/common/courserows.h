#pragma once

#include "library/scourse.h"

#include <QList>

// Every row of the course view in the course's order; the view builds those it had not built.
inline QList<WContent *> AllRows(SCourse *view)
{
    QList<WContent *> rows;
    for (int i = 0; i < view->Count(); ++i)
        rows.append(view->Row(i));
    return rows;
}

// The rows of one kind (WMedia, WText, WExam) in the course's order.
template <class T> QList<T *> RowsOf(SCourse *view)
{
    QList<T *> rows;
    for (WContent *row : AllRows(view))
        if (auto *typed = qobject_cast<T *>(row))
            rows.append(typed);
    return rows;
}
