#pragma once

class QLabel;
class Win;

// The window with the tool tip that is up drawn over it, in a label that a shot can take (a tool
// tip is a window of its own, which grabbing the main window leaves out). The caller owns it.
QLabel *WithToolTip(Win &win);
