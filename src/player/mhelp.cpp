#include "player/mhelp.h"

#include "base/configs.h"
#include "player/keytable.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

MHelp::MHelp(QWidget *parent) : QFrame(parent), title(new QLabel), grid(new QGridLayout)
{
    setObjectName("help");
    setStyleSheet("#help {background: rgba(0, 0, 0, 0.94);} QLabel {color: #FFF; font-size: 14px;} "
                  "#keys {color: #9fd; font-weight: bold;}");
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
    column->setAlignment(grid, Qt::AlignHCenter);
    hide();
}

void MHelp::Show()
{
    // The player area stays left to right; the list reads in the interface's direction.
    setLayoutDirection(CONFS->ltr ? Qt::LeftToRight : Qt::RightToLeft);
    title->setText(tr("Keys"));
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int row = 0;
    for (const KeyTable::Entry &entry : KeyTable::Entries()) {
        QLabel *keys = new QLabel(KeyTable::Names(entry));
        keys->setObjectName("keys");
        keys->setTextFormat(Qt::PlainText);
        QLabel *text = new QLabel(KeyTable::Text(entry));
        text->setTextFormat(Qt::PlainText);
        grid->addWidget(keys, row, 0, Qt::AlignTrailing);
        grid->addWidget(text, row, 1, Qt::AlignLeading);
        ++row;
    }
    resize(parentWidget()->size());
    raise();
    show();
}

void MHelp::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    hide();
}
