/*
 * Answers assistive technology for the rows of the side panel. Install() registers Make() as a
 * factory; Make() picks a role by class name, and the interface it returns works out text() and
 * state() from the row's own fields at each call, so no copy is kept that could go stale.
 */
#include "library/rowaccessible.h"

#include "base/shorttitle.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wseghead.h"

#include <QCoreApplication>
#include <QLabel>

RowAccessible::RowAccessible(QWidget *row, QAccessible::Role role) : QAccessibleWidget(row, role) {}

void RowAccessible::Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&RowAccessible::Make);
}

QAccessibleInterface *RowAccessible::Make(const QString &key, QObject *object)
{
    // Asked for the row's class first, then for each base class: the first answers. A row may be
    // asked about while it is made, before its keys are attached.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *row = static_cast<QWidget *>(object);
    if (key == QLatin1String("WSegHead"))
        return new RowAccessible(row, QAccessible::Heading);
    if (key == QLatin1String("WContent") || key == QLatin1String("WCourse"))
        return new RowAccessible(row, QAccessible::ListItem);
    // Null lets the search go on to the next base class, so a WMedia row is answered under
    // "WContent".
    return nullptr;
}

// Builds the parts in the order they are read: a passed exam numbered 3, named Logic and without a
// length, gives "3. Logic, exam, passed".
QString RowAccessible::Spoken(const WContent *row)
{
    QStringList parts{QString::number(row->number) + ". " + ShortTitle::Cut(row->name)};
    if (auto *media = qobject_cast<const WMedia *>(row))
        parts << (media->audio ? QCoreApplication::translate("RowAccessible", "audio") : QCoreApplication::translate("RowAccessible", "video"));
    else if (qobject_cast<const WExam *>(row))
        parts << QCoreApplication::translate("RowAccessible", "exam");
    else
        parts << QCoreApplication::translate("RowAccessible", "page");
    if (row->seconds)
        parts << WContent::Length(row->seconds);
    // The lock comes first: a locked row says nothing of its progress, even when some was made.
    if (row->locked) {
        // Gate() is not const, hence the cast; when it finds no exam the sentence is read with an
        // empty name.
        const WExam *gate = const_cast<WContent *>(row)->Gate();
        parts << QCoreApplication::translate("RowAccessible", "locked until the exam %1 is passed").arg(gate ? ShortTitle::Cut(gate->name) : QString());
    } else if (row->progress == WContent::DONE) {
        parts << (qobject_cast<const WExam *>(row) ? QCoreApplication::translate("RowAccessible", "passed") : QCoreApplication::translate("RowAccessible", "done"));
    } else if (row->progress == WContent::STARTED && row->progressLabel) {
        parts << QCoreApplication::translate("RowAccessible", "watched %1").arg(row->progressLabel->text());
    }
    return parts.join(QCoreApplication::translate("RowAccessible", ", ", "between the parts of a row read aloud"));
}

QString RowAccessible::text(QAccessible::Text t) const
{
    // Only the name is replaced; other texts, and rows that are not items, such as headings, keep
    // Qt's answer.
    if (t == QAccessible::Name)
        if (auto *row = qobject_cast<const WContent *>(widget()))
            return Spoken(row);
    return QAccessibleWidget::text(t);
}

QAccessible::State RowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    if (auto *head = qobject_cast<const WSegHead *>(widget())) {
        state.expandable = true;
        state.expanded = head->expanded;
        state.collapsed = !head->expanded;
    }
    return state;
}
