#pragma once

#include <QPushButton>

// Flat icon button, used in pane heads and the player's bars: Tab reaches it, a click does not
// take the focus from where it was.
class BButton : public QPushButton
{
    Q_OBJECT
public:
    // Icon ":/img/<icon>.svg" at iconSize, fixed width x height (width x width when height is 0);
    // a non-zero paddingBottom pads the icon up from the bottom edge.
    BButton(const QString &icon, const QString &tip, int iconSize, int width, int height = 0,
            int paddingBottom = 0, QWidget *parent = nullptr);

    // Replaces the icon by ":/img/<name>.svg".
    void SetIcon(const QString &name);
};
