/*
 * Shows what NightDone keeps as lines under a head with their count. Each change goes to NightDone
 * first and to the widgets second: a new file is appended as one line, while a new night or a
 * retry of the failed files drops the lines and builds them again from what is left. The count
 * drives both the head's text and whether the section is visible, so ShowCount runs after the
 * lines have changed.
 */
#include "downloads/wdonelist.h"

#include "base/shorttitle.h"
#include "downloads/filesize.h"
#include "downloads/wdownload.h"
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
    // Comes before Load, which reads the kept files at the end of the constructor and by then also
    // needs `head` and `lines`.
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

// Appends to the lines already there, so a rebuild has to call RemoveLines first.
void WDoneList::Load()
{
    for (const NightDone::File &file : NightDone::All())
        Line(file);
    ShowCount();
}

void WDoneList::Line(const NightDone::File &file)
{
    auto *line = new QWidget;
    auto *column = new QVBoxLayout(line);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    column->addLayout(row);
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(label->fontMetrics().elidedText(ShortTitle::Cut(file.name), Qt::ElideRight, kDoneNameWidth));
    label->setToolTip(ShortTitle::Tip(file.name));
    row->addWidget(label);
    row->addStretch();
    auto *bytes = new QLabel(FileSize::Known(file.size) ? FileSize::Text(file.size) : QString());
    bytes->setObjectName(QStringLiteral("size"));
    row->addWidget(bytes);
    // The accessible name takes the name as Cut returns it, not the label's text, which may be
    // elided to the pixel width.
    QString said = ShortTitle::Cut(file.name) + QStringLiteral(", ") + bytes->text();
    if (file.kind != 0) {
        // Why it was not fetched, under its name, as the queue's rows say it.
        const QString reason = WDownload::Tip(file.kind, file.code);
        auto *failure = new QLabel(tr("Failed: %1").arg(reason.isEmpty() ? tr("not fetched") : reason));
        failure->setObjectName(QStringLiteral("reason"));
        failure->setTextFormat(Qt::PlainText);
        failure->setWordWrap(true);
        column->addWidget(failure);
        said += QStringLiteral(", ") + failure->text();
    }
    line->setAccessibleName(said);
    lines->addWidget(line);
    ++count;
}

void WDoneList::ShowCount()
{
    head->setText(tr("Done (%1)").arg(count));
    setVisible(count > 0);
    emit Changed();
}

void WDoneList::Add(const QDateTime &night, const NightDone::File &file)
{
    NightDone::Add(night, file);
    Line(file);
    ShowCount();
}

void WDoneList::Night(const QDateTime &night)
{
    NightDone::KeepOnly(night);
    RemoveLines();
    Load();
}

// Nothing is loaded again: the count is 0 after RemoveLines, so ShowCount hides the section.
void WDoneList::Clear()
{
    NightDone::Clear();
    RemoveLines();
    ShowCount();
}

void WDoneList::ClearFailed()
{
    NightDone::ClearFailed();
    RemoveLines();
    Load();
}

void WDoneList::RemoveLines()
{
    // Deleting a layout item does not delete its widget, so the widget is deleted separately, and
    // first, while the item can still name it.
    while (QLayoutItem *item = lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Line only counts up: without this reset, three lines built again would read as six.
    count = 0;
}
