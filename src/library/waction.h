#pragma once

#include <QWidgetAction>

// A menu entry shown as a label, so that the style sheet's "QMenu QLabel" rules style it.
class WAction : public QWidgetAction
{
    Q_OBJECT
public:
    WAction(const QString &text, QObject *parent);
};
