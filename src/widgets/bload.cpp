/*
 * A frame that behaves as a button: a mouse release or an activation key emits Clicked unless
 * `busy` is set. Busy changes that flag and the ring together, so callers should not set the flag
 * alone.
 */
#include "widgets/bload.h"

#include "widgets/wload.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

BLoad::BLoad(const QString &text, QWidget *parent)
    : QFrame(parent), ring(new WLoad(12, 2, 0, QColor("#FFF"))), label(new QLabel(text))
{
    // A screen reader reads it as a button (known before the first one is named).
    static const bool factory = [] {
        // The static initialiser installs the factory once per process. Returning null for other
        // class names leaves those objects to Qt's other factories.
        QAccessible::installFactory([](const QString &key, QObject *object) -> QAccessibleInterface * {
            if (key != QLatin1String("BLoad") || !object->isWidgetType())
                return nullptr;
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Button);
        });
        return true;
    }();
    Q_UNUSED(factory);
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 7);
    layout->setSpacing(6);
    layout->addStretch();
    layout->addWidget(ring);
    layout->addWidget(label);
    layout->addStretch();
    ring->hide();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
}

void BLoad::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Other keys go to the base class, which lets them travel on to the parent. An activation key
    // pressed while busy is swallowed.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return QFrame::keyPressEvent(event);
    if (!busy)
        emit Clicked();
}

void BLoad::Busy(bool on)
{
    busy = on;
    ring->Show(on ? 0 : 1);
}

void BLoad::mouseReleaseEvent(QMouseEvent *)
{
    if (!busy)
        emit Clicked();
}
