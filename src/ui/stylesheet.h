#pragma once

#include <QColor>
#include <QString>

// The application style sheet, built from its fixed rules and the seven theme colours.
QString AppStyleSheet();

// The theme colours where a style sheet does not reach (the Study pane's plots).
struct StyleColours
{
    static QColor Side();   // side panel background
    static QColor Accent(); // heads, selections, focus
    static QColor Muted();  // default text
    static QColor Bright(); // section and name labels
};
