/*
 * Builds the overlay that lists the keys, and rebuilds its rows each time it is shown. Show
 * empties the grid, then fills it from the key table in two passes and adds fixed lines for the
 * focused control, with one running row number shared by Section and Line. Because the texts are
 * fetched on each call, a change of language or direction appears the next time the overlay opens.
 */
#include "player/mhelp.h"

#include "base/configs.h"
#include "player/keytable.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// Title and grid are created without a parent; adding them to the column, which is installed on
// this frame, gives their widgets an owner.
MHelp::MHelp(QWidget *parent) : QFrame(parent), title(new QLabel), grid(new QGridLayout)
{
    setObjectName("help");
    setStyleSheet("#help {background: rgba(0, 0, 0, 0.94);} QLabel {color: #FFF; font-size: 14px;} "
                  "#keys {color: #9fd; font-weight: bold;} #section {color: #FFF; font-weight: bold; padding-top: 8px;}");
    setAccessibleName(tr("Keys"));
    title->setStyleSheet("font-size: 18px; font-weight: bold");
    title->setAlignment(Qt::AlignCenter);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(6);
    QVBoxLayout *column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(title);
    column->addSpacing(12);
    column->addLayout(grid);
    column->addStretch();
    // Keeps the grid at its own width in the middle; without an alignment it would be stretched
    // across the overlay.
    column->setAlignment(grid, Qt::AlignHCenter);
    hide();
}

void MHelp::Show()
{
    // The player area stays left to right; the list reads in the interface's direction.
    setLayoutDirection(CONFS->ltr ? Qt::LeftToRight : Qt::RightToLeft);
    title->setText(tr("Keys"));
    // takeAt only detaches the layout item, so the label and the item are each deleted here. The
    // label goes first because it is reached through the item.
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int row = 0;
    // ControlsTakeIt splits the table, so an entry is listed under one of the two headings, in
    // table order.
    for (bool controls : {true, false}) {
        Section(row++, controls ? tr("On the player area, or where the focus takes no such key")
                                : tr("Anywhere but in a text field"));
        for (const KeyTable::Entry &entry : KeyTable::Entries())
            if (KeyTable::ControlsTakeIt(entry) == controls)
                Line(row++, KeyTable::Names(entry), KeyTable::Text(entry));
    }
    Section(row++, tr("On the focused control"));
    // Looked up in the KeyTable context, not this class's own, so that the translation made there
    // applies here too.
    const QString comma = QCoreApplication::translate("KeyTable", ", ", "between the names of keys that do the same");
    Line(row++, tr("Tab") + comma + tr("Shift+Tab"), tr("Next or previous control"));
    Line(row++, KeyTable::Name(Qt::Key_Up) + comma + KeyTable::Name(Qt::Key_Down) + comma +
                    KeyTable::Name(Qt::Key_Home) + comma + KeyTable::Name(Qt::Key_End),
         tr("Move in a list or on a slider"));
    Line(row++, KeyTable::Name(Qt::Key_Return) + comma + KeyTable::Name(Qt::Key_Space), tr("Use it, as a click does"));
    Line(row++, tr("Menu") + comma + tr("Shift+F10"), tr("Its menu"));
    // No layout of the parent is relied on for the size, so it is copied at each opening. A parent
    // is therefore required.
    resize(parentWidget()->size());
    raise();
    show();
}

void MHelp::Section(int row, const QString &text)
{
    QLabel *label = new QLabel(text);
    label->setObjectName("section");
    // Plain text keeps a character such as < from being read as markup.
    label->setTextFormat(Qt::PlainText);
    grid->addWidget(label, row, 0, 1, 2, Qt::AlignHCenter);
}

void MHelp::Line(int row, const QString &keys, const QString &text)
{
    QLabel *names = new QLabel(keys);
    names->setObjectName("keys");
    names->setTextFormat(Qt::PlainText);
    QLabel *what = new QLabel(text);
    what->setTextFormat(Qt::PlainText);
    // Keys end and descriptions begin at the gap between the columns; both sides swap when the
    // direction set in Show is right to left.
    grid->addWidget(names, row, 0, Qt::AlignTrailing);
    grid->addWidget(what, row, 1, Qt::AlignLeading);
}

void MHelp::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from going on to the player area beneath.
    event->accept();
    hide();
}
