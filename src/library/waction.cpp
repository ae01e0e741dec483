/*
 * Builds a menu action whose text is drawn by a plain-text label.
 */
#include "library/waction.h"

#include <QLabel>

WAction::WAction(const QString &text, QObject *parent) : QWidgetAction(parent)
{
    setText(text);
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    setDefaultWidget(label);
}
