#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The application's modal message dialog: an optional head line, a body (usually the message)
// and a row of buttons. Callers build it in one expression:
//   (new WDialog(this))->Button(tr("Cancel"), nullptr)->Button(tr("Delete"), act)->Message(text, true);
// A clicked button closes and deletes the dialog, then runs its action.
// A dialog that requests from outside can ask for (links, media keys, the session bus) is made
// through Once with its kind, so that a flood of requests shows one dialog, not one each:
//   if (WDialog *dialog = WDialog::Once(this, "rate")) dialog->Button(...)->Message(text, true);
class WDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WDialog(QWidget *parent);

    // A new dialog of the kind, or null while one of that kind is on screen (it is raised).
    static WDialog *Once(QWidget *parent, const char *kind);
    // The dialog of the kind on screen; null when none is.
    static WDialog *Shown(const char *kind);

    WDialog *Button(const QString &text, const std::function<void()> &action);
    // The dialog's default button, which Enter presses too: runs `action` and closes and
    // deletes the dialog only when it returns true.
    WDialog *Submit(const QString &text, const std::function<bool()> &action);
    WDialog *Message(const QString &text, bool open);
    // Shows the head line with the text.
    WDialog *Head(const QString &text);
    // Puts the widget in place of the current body.
    WDialog *Body(QWidget *widget);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Centre();

    QVBoxLayout *layout;
    QLabel *head;
    QWidget *body;
    QFrame *btns;
    QHBoxLayout *row;
    QPoint dragFrom;
};
