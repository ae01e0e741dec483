/*
 * A flat push button of fixed size that shows an icon from the resources.
 */
#include "widgets/bbutton.h"

BButton::BButton(const QString &icon, const QString &tip, int iconSize, int width, int height,
                 int paddingBottom, QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    // The button has no text, so the tip also gives assistive tools its name.
    setAccessibleName(tip);
    setFixedSize(width, height ? height : width);
    setIconSize(QSize(iconSize, iconSize));
    SetIcon(icon);
    if (paddingBottom)
        setStyleSheet(QString("QPushButton {padding-bottom: %1}").arg(paddingBottom));
}

void BButton::SetIcon(const QString &name) { setIcon(QIcon(":/img/" + name + ".svg")); }
