/*
 * Builds a segment as a heading above a body that starts out hidden. A toggle of the heading goes
 * through SetExpanded(), which keeps body and arrow in step and then tells listeners.
 */
#include "library/wsegment.h"

#include "library/wseghead.h"

#include "widgets/lrichtext.h"

#include <QVBoxLayout>

WSegment::WSegment(const QJsonObject &entry, const QDir &data)
{
    const QString name = entry.value(QStringLiteral("name")).toString();
    const QString desc = entry.value(QStringLiteral("desc")).toString();
    id = entry.value(QStringLiteral("_id")).toString();
    searchName = name.toLower();
    searchDesc = desc.toLower();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    head = new WSegHead(name, this);
    connect(head, &WSegHead::Toggled, this, [this] { SetExpanded(!expanded); });
    body = new QWidget;
    bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 7, 0, 7);
    bodyLayout->setSpacing(0);
    // A description of mere markup gets no label, so it leaves no gap above the rows.
    if (Visible(desc)) {
        descLabel = Description(desc, data);
        descLabel->setContentsMargins(15, 0, 15, 7);
        bodyLayout->addWidget(descLabel);
    }
    column->addWidget(head);
    column->addWidget(body);
    body->hide();
}

void WSegment::SetExpanded(bool on)
{
    // Compared before the field is overwritten. Body and arrow are set on every call, but the
    // signal goes out only on a real change, and last, so that listeners find the new state in
    // place.
    const bool changed = on != expanded;
    expanded = on;
    body->setVisible(on);
    head->Expand(on);
    if (changed)
        emit ExpandedChanged();
}
