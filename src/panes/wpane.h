#pragma once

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

private:
    QTimer *viewTimer = nullptr;
};
