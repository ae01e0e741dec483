#include "downloads/wdonelist.h"

#include "base/shorttitle.h"
#include "downloads/filesize.h"
#include "downloads/nightdone.h"
#include "widgets/bbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Clear button: icon side and button side.
constexpr int kDoneClearIcon = 10;
constexpr int kDoneClearButton = 18;
// Width the name is elided to, in pixels.
constexpr int kDoneNameWidth = 200;
// Space above the section and between its lines.
constexpr int kDoneTop = 20;
constexpr int kDoneGap = 6;
}

WDoneList::WDoneList(QWidget *parent) : QWidget(parent)
{
    NightDone::CreateTable();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, kDoneTop, 0, 0);
    column->setSpacing(kDoneGap);
    auto *top = new QHBoxLayout;
    head = new QLabel;
    head->setObjectName(QStringLiteral("sect"));
    top->addWidget(head);
    top->addStretch();
    clearButton = new BButton(QStringLiteral("close"), tr("Clear Done"), kDoneClearIcon, kDoneClearButton);
    clearButton->setFocusPolicy(Qt::StrongFocus);
    connect(clearButton, &QPushButton::clicked, this, &WDoneList::Clear);
    top->addWidget(clearButton);
    column->addLayout(top);
    lines = new QVBoxLayout;
    lines->setSpacing(kDoneGap);
    column->addLayout(lines);
    Load();
}

void WDoneList::Load()
{
    for (const NightDone::File &file : NightDone::All())
        Line(file.name, file.size);
    ShowCount();
}

void WDoneList::Line(const QString &name, qint64 size)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(label->fontMetrics().elidedText(ShortTitle::Cut(name), Qt::ElideRight, kDoneNameWidth));
    label->setToolTip(ShortTitle::Tip(name));
    row->addWidget(label);
    row->addStretch();
    auto *bytes = new QLabel(FileSize::Known(size) ? FileSize::Text(size) : QString());
    bytes->setObjectName(QStringLiteral("size"));
    row->addWidget(bytes);
    line->setAccessibleName(ShortTitle::Cut(name) + QStringLiteral(", ") + bytes->text());
    lines->addWidget(line);
    ++count;
}

void WDoneList::ShowCount()
{
    head->setText(tr("Done (%1)").arg(count));
    setVisible(count > 0);
    emit Changed();
}

void WDoneList::Add(const QDateTime &night, const QString &name, qint64 size)
{
    NightDone::Add(night, name, size);
    Line(name, size);
    ShowCount();
}

void WDoneList::Night(const QDateTime &night)
{
    NightDone::KeepOnly(night);
    RemoveLines();
    Load();
}

void WDoneList::Clear()
{
    NightDone::Clear();
    RemoveLines();
    ShowCount();
}

void WDoneList::RemoveLines()
{
    while (QLayoutItem *item = lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    count = 0;
}
