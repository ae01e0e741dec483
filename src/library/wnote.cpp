/*
 * Shows one note as a row in which a label and a line editor take turns in the same place. Edit()
 * swaps the editor in, and Enter or Escape swaps the label back. Changes go to the database first;
 * the row's own copy and the Changed signal follow only when that succeeds.
 */
#include "library/wnote.h"

#include "base/notesmarkdown.h"
#include "library/wsearch.h"
#include "widgets/bbutton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextDocument>

// Icon and button sides of the row's buttons, in pixels.
static constexpr int kIconSize = 14;
static constexpr int kButtonSize = 24;

WNote::WNote(const Note &note, bool present, QWidget *parent)
    : QFrame(parent), note(note), present(present), textLabel(new QLabel), field(new QLineEdit),
      editButton(new BButton("edit", tr("Edit Note"), kIconSize, kButtonSize)),
      deleteButton(new BButton("close", tr("Delete Note"), kIconSize, kButtonSize))
{
    setObjectName("note");
    auto *stamp = new QLabel(NotesMarkdown::Stamp(note.seconds));
    stamp->setObjectName("time");
    textLabel->setObjectName("name");
    textLabel->setTextFormat(Qt::PlainText);
    field->hide();
    // The filter sees the field's keys before the field does, which is how Enter and Escape get
    // their meaning here.
    field->installEventFilter(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 6, 4);
    row->setSpacing(8);
    row->addWidget(stamp);
    row->addWidget(textLabel, 1);
    row->addWidget(field, 1);
    row->addWidget(editButton);
    row->addWidget(deleteButton);
    if (present)
        setCursor(Qt::PointingHandCursor);
    connect(editButton, &QPushButton::clicked, this, &WNote::Edit);
    connect(deleteButton, &QPushButton::clicked, this, &WNote::Delete);
    Show(note.text);
}

void WNote::Show(const QString &text)
{
    // The note keeps the whole text while the label gets the elided one. The tool tip is converted
    // from plain text so that a note containing "<b>" shows those characters instead of turning
    // bold. Empty text is left out of the conversion, which would wrap it in tags and give an
    // empty tip.
    note.text = text;
    textLabel->setText(WSearch::Elide(text));
    textLabel->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(Notes::Excerpt(text)));
}

void WNote::Edit()
{
    // Refilling from the note each time drops whatever an earlier, cancelled edit left in the
    // field.
    field->setText(note.text);
    field->selectAll();
    textLabel->hide();
    field->show();
    field->setFocus();
}

void WNote::Store()
{
    const QString text = field->text().trimmed();
    field->hide();
    textLabel->show();
    // Unchanged text causes no write and no signal; after a failed write the label still shows the
    // stored text.
    if (text == note.text || !Notes::SetText(note.id, text))
        return;
    Show(text);
    emit Changed();
}

void WNote::Delete()
{
    // The row stays in place after a deletion; removing it is up to the receiver of Changed.
    if (Notes::Remove(note.id))
        emit Changed();
}

void WNote::mouseReleaseEvent(QMouseEvent *event)
{
    // While the editor is open a click on the row does not start playback.
    if (event->button() == Qt::LeftButton && present && field->isHidden())
        emit PlayClicked(note.item, note.seconds);
}

bool WNote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != field || event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Store();
        return true;
    case Qt::Key_Escape:
        field->hide();
        textLabel->show();
        return true;
    default:
        return false;
    }
}

void WNote::keyPressEvent(QKeyEvent *event)
{
    // While the line is open, keys it leaves alone do not reach the player.
    if (field->isVisible())
        event->accept();
    else
        QFrame::keyPressEvent(event);
}
