/*
 * Adds a search to a pane: its head swaps the title row for a field, and typing swaps the content
 * for a busy ring until the timer fires. Fire() then calls the subclass's Search() and Settled()
 * brings the content back.
 */
#include "panes/wspane.h"

#include "widgets/bbutton.h"
#include "widgets/wload.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

// A search runs after this pause in typing, in milliseconds.
static constexpr int kSearchPauseMs = 1500;
// Icon and button sides of the head buttons, in pixels.
static constexpr int kIconSize = 18;
static constexpr int kButtonSize = 30;

WSPane::WSPane(const QString &titleText, QWidget *parent) : WPane(titleText, parent)
{
    searchButton = new BButton("search", tr("Search"), kIconSize, kButtonSize);
    titleLayout->addWidget(searchButton);
    searchRow = new QWidget;
    searchRow->setObjectName("search");
    searchRow->hide();
    auto *row = new QHBoxLayout(searchRow);
    row->setContentsMargins(0, 0, 0, 0);
    field = new QLineEdit;
    field->setPlaceholderText(tr("Search"));
    // The field starts right to left, as a user typing in the interface's script expects.
    QKeyEvent direction(QEvent::KeyPress, Qt::Key_Direction_R, Qt::NoModifier);
    // sendEvent() delivers at once and takes no ownership, so the event can live on the stack.
    QApplication::sendEvent(field, &direction);
    closeButton = new BButton("close", tr("Close Search"), kIconSize, kButtonSize);
    row->addWidget(field);
    row->addWidget(closeButton);
    headLayout->addWidget(searchRow);
    busy = new WLoad(50, 8, 22, QColor("#61D"));
    busy->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    busy->hide();
    layout->addWidget(busy, 1);
    timer.setSingleShot(true);
    timer.setInterval(kSearchPauseMs);
    connect(searchButton, &QPushButton::clicked, this, &WSPane::OpenSearch);
    connect(field, &QLineEdit::textEdited, this, &WSPane::Edited);
    connect(&timer, &QTimer::timeout, this, &WSPane::Fire);
    // The timer stops first, or a pending search could still fire after closing. Search() runs
    // directly with an empty query, so the rows return without the pause.
    connect(closeButton, &QPushButton::clicked, this, [this] {
        timer.stop();
        Search(QString());
        CloseSearch();
        Settled();
    });
}

void WSPane::OpenSearch()
{
    // The field is still hidden here; Qt gives it the focus once its row is shown.
    field->setFocus();
    searchRow->show();
    titleRow->hide();
}

void WSPane::CloseSearch()
{
    // clear() emits textChanged but not textEdited, so Edited() does not run and no search starts.
    field->clear();
    titleRow->show();
    searchRow->hide();
}

void WSPane::Edited()
{
    scroll->hide();
    busy->Show(0);
    // Restarts a running timer: keys at 0 and 1000 ms lead to one search, at 2500 ms.
    timer.start();
}

void WSPane::Fire()
{
    Search(field->text().toLower());
    Settled();
}

void WSPane::Settled()
{
    busy->Show(1);
    scroll->show();
}
