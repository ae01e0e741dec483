#pragma once

#include <QPointer>
#include <QWidget>

class BButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// A pane of the side panel: a head with the back button and the title, and below it a scroll
// area whose content widget the pane fills. Hidden when created.
class WPane : public QWidget
{
    Q_OBJECT
public:
    explicit WPane(const QString &titleText, QWidget *parent = nullptr);

    // Puts a fresh content widget into the scroll area; the previous one is deleted later.
    void SetContent(QWidget *widget);

    QVBoxLayout *layout;
    QFrame *head;
    QVBoxLayout *headLayout;
    QWidget *titleRow;
    QHBoxLayout *titleLayout;
    BButton *back;
    QLabel *title;
    QScrollArea *scroll;
    QWidget *content;

protected:
    // How far down, in pixels of the content, a pane that builds its rows as they come in sight
    // builds them: a little below the view, and at least a screen's height.
    int ViewReach() const;
    // Starts `timer` whenever the view is scrolled or resized: a pane that builds its rows only
    // as they come in sight builds those now in sight when it fires.
    void WatchView(QTimer *timer);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The keyboard's focus follows the panes: a pane that opens while the focus is in the side
    // panel takes it to its first control, and one that closes with the focus inside gives it
    // back to what opened it (or to the first control of the pane shown next).
    void showEvent(QShowEvent *event) override;
    // Escape goes back, as the back button does.
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Where the focus goes when the pane shows: back to `opener` when it is in this pane, else
    // to the pane's first control.
    void TakeFocus(QWidget *returnTo);

    QTimer *viewTimer = nullptr;
    QPointer<QWidget> opener; // what had the focus when the pane took it
};
