/*
 * Renders the SVG resources once into pixmaps for lookup by key; pixmaps need the GUI application
 * to exist before Fill runs.
 */
#include "ui/icon.h"

#include <QIcon>
#include <QTransform>

QHash<QString, QPixmap> Icon::Icons;

// Side of the item icons and of the arrows, in pixels.
static constexpr int kItemSize = 13;
static constexpr int kArrowSize = 15;

void Icon::Fill()
{
    for (const char *key : {"vid", "aud", "exm", "txt", "dls"})
        Icons[key] = QIcon(QString(":/img/%1.svg").arg(key)).pixmap(kItemSize, kItemSize);
    const QTransform turn = QTransform().rotate(180);
    Icons["uw"] = QIcon(":/img/arrow.svg").pixmap(kArrowSize, kArrowSize);
    // Turned from the pixmap just made, so the up arrow has to be filled first.
    Icons["dw"] = Icons["uw"].transformed(turn);
    Icons["ub"] = QIcon(":/img/arrow_b.svg").pixmap(kArrowSize, kArrowSize);
    Icons["db"] = Icons["ub"].transformed(turn);
}
