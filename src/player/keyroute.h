#pragma once

#include <Qt>

class QWidget;
class WMain;

// Who takes a key: the control with the focus, or the window's key table. Keys that move the
// focus or act on the focused control (Tab, the arrows in a list or on a slider, Enter and Space
// on a row or button, the menu keys) go to that control first; the window's keys act when the
// focus is on the player area, on nothing, or on a control that does not take that key. A field
// that takes typing (and the exam page and the note editor) takes every key.
class KeyRoute
{
public:
    enum class Control {
        Nothing,    // no focus, or the window itself
        PlayerArea, // the player area or a part of it that is no control
        Typing,     // an editable field, the exam page, the note editor
        Row,        // a row of the side panel
        Button,     // a push button, check box or radio button
        Slider,
        Choice,     // a combo box
        List,       // a tree, a list, a chart
        Other,      // any other control that takes the focus
    };

    // The kind of the control with the focus; `main` is the player area.
    static Control KindOf(const QWidget *focus, const WMain *main);
    // Whether a control of this kind takes the key itself, before the window's table.
    static bool Takes(Control kind, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Whether the window's key table acts on the key with the focus on `focus`.
    static bool ForWindow(const QWidget *focus, const WMain *main, int key,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};
