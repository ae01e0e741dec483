#pragma once

#include <QString>

// The application style sheet, built from its fixed rules and the seven theme colours.
QString AppStyleSheet();
