#pragma once

// Time given to the window to settle before a picture is taken, in milliseconds.
constexpr int kSettleMs = 300;

// Runs the event loop for `ms`, so that the window has laid itself out and painted before a
// picture is taken.
void Settle(int ms = kSettleMs);

class QWidget;

// Gives `control` the keyboard's focus as Tab does (its window active), so that its focus frame
// shows, and lets the window settle.
void FocusAsByTab(QWidget *control);
