// The course view builds the widgets of a row or a segment heading from its index only when the
// learner can see it (scrolled near it, in an open segment, kept by the search) or something asks
// for that row. Widgets are built in any order and take their place in the column, and in the
// order of Tab and the arrow keys, among those built before them.
#include "library/scourse.h"

#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wseghead.h"
#include "library/wsegment.h"
#include "library/wtext.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The least height of a visible row or segment heading, in pixels: the rows built reach at
// least as far down as this many pixels a row would.
constexpr int kFloor = 24;
// The least height of the screen that the rows are built for, in pixels, before the view has
// been laid out, and how far beyond its bottom they reach, so that scrolling finds them there.
constexpr int kLeastScreen = 600;
constexpr int kBeyond = 200;
}

int SCourse::Reach() const
{
    return scroll->verticalScrollBar()->value() + qMax(kLeastScreen, scroll->viewport()->height()) + kBeyond;
}

WContent *SCourse::Row(int item)
{
    if (item < 0 || item >= index.items.size())
        return nullptr;
    const int segment = index.items[item].segment;
    if (segment < 0) {
        BuildTop(item);
    } else {
        BuildTop(index.top + segment);
        BuildRow(item);
    }
    return index.items[item].row;
}

void SCourse::Grow()
{
    const int reach = Reach();
    const int entries = index.top + index.segments.size();
    int y = 0;
    for (int entry = 0; entry < entries && y < reach; ++entry) {
        if (entry < index.top) {
            if (!index.items[entry].shown)
                continue;
            BuildTop(entry);
            y += kFloor;
            continue;
        }
        const CourseIndex::Segment &part = index.segments[entry - index.top];
        if (!part.shown)
            continue;
        BuildTop(entry);
        y += kFloor;
        for (int i = part.first; part.expanded && i < part.end && y < reach; ++i) {
            if (!index.items[i].shown)
                continue;
            BuildRow(i);
            y += kFloor;
        }
    }
}

QWidget *SCourse::Built(int entry) const
{
    return entry < index.top ? static_cast<QWidget *>(index.items[entry].row)
                             : index.segments[entry - index.top].widget;
}

QWidget *SCourse::FocusBefore(int entry) const
{
    for (int before = entry - 1; before >= 0; --before) {
        if (before < index.top) {
            if (index.items[before].row)
                return index.items[before].row;
            continue;
        }
        const CourseIndex::Segment &part = index.segments[before - index.top];
        if (!part.widget)
            continue;
        for (int i = part.end - 1; i >= part.first; --i)
            if (index.items[i].row)
                return index.items[i].row;
        return part.widget->head;
    }
    return continueButton;
}

void SCourse::BuildTop(int entry)
{
    if (Built(entry))
        return;
    int slot = 1; // after the "Continue" button
    for (int before = 0; before < entry; ++before)
        slot += Built(before) ? 1 : 0;
    const bool isItem = entry < index.top;
    QWidget *widget = isItem ? static_cast<QWidget *>(Build(entry)) : BuildSegment(entry - index.top);
    column->insertWidget(slot, widget);
    widget->setVisible(isItem ? index.items[entry].shown : index.segments[entry - index.top].shown);
    QWidget::setTabOrder(FocusBefore(entry), isItem ? widget : index.segments[entry - index.top].widget->head);
}

void SCourse::BuildRow(int item)
{
    if (index.items[item].row)
        return;
    const CourseIndex::Segment &part = index.segments[index.items[item].segment];
    // After the description, when the segment has one, and the rows built before this one.
    int slot = part.widget->descLabel ? 1 : 0;
    QWidget *focus = part.widget->head;
    for (int i = part.first; i < item; ++i) {
        if (WContent *before = index.items[i].row) {
            ++slot;
            focus = before;
        }
    }
    WContent *row = Build(item);
    part.widget->bodyLayout->insertWidget(slot, row);
    row->setVisible(index.items[item].shown);
    QWidget::setTabOrder(focus, row);
}

WContent *SCourse::Build(int item)
{
    CourseIndex::Item &entry = index.items[item];
    WSegment *segment = entry.segment >= 0 ? index.segments[entry.segment].widget : nullptr;
    const QDir pictures(folder.filePath(QStringLiteral("data")));
    WContent *row = nullptr;
    switch (entry.type) {
    case WContent::MEDIA:
    {
        auto *media = new WMedia(entry.number, entry.entry, segment, nullptr, folder);
        connect(media, &WMedia::QueueClicked, this, [this, media](bool low) {
            emit QueueClicked(lid, cid, media->id, low ? 1 : 0, media->sizes[low ? 1 : 0], media->title);
        });
        connect(media, &WMedia::DeleteClicked, this, [this, media] { emit RemoveClicked(media); });
        connect(media, &WMedia::BatchClicked, this, [this, media](bool course) { AskDownload(media, course); });
        row = media;
        break;
    }
    case WContent::TEXT:
        row = new WText(entry.number, entry.entry, segment, nullptr, folder);
        break;
    case WContent::EXAM: {
        auto *exam = new WExam(entry.number, entry.entry, segment, nullptr, pictures);
        exam->passed = entry.passed;
        row = exam;
        break;
    }
    }
    row->index = item;
    connect(row, &WContent::Clicked, this, [this, row] { emit StartClicked(row); });
    if (entry.gate >= 0) {
        // The gate's row is built only when this row asks for it, as it starts.
        const int gate = entry.gate;
        const int course = generation;
        row->findGate = [this, gate, course] {
            return course == generation ? static_cast<WExam *>(Row(gate)) : nullptr;
        };
    }
    entry.row = row;
    ShowMark(item);
    return row;
}

WSegment *SCourse::BuildSegment(int segment)
{
    CourseIndex::Segment &part = index.segments[segment];
    auto *widget = new WSegment(part.entry, folder.filePath(QStringLiteral("data")));
    part.widget = widget;
    widget->SetExpanded(part.expanded);
    connect(widget, &WSegment::ExpandedChanged, this, [this, segment, widget] {
        if (segment >= index.segments.size() || index.segments[segment].widget != widget)
            return;
        index.segments[segment].expanded = widget->expanded;
        KeepOpen();
        Grow();
    });
    return widget;
}
