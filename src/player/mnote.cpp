/*
 * Edits one note at a time over the player area and reports it through Kept. Open resets the field
 * and the check, typing sets the check until the learner clicks it, and Enter, Escape and Close
 * all leave through Keep. Whether the editor is open is read from the widget's own hidden state,
 * so hiding it is what ends a note.
 */
#include "player/mnote.h"

#include "widgets/focusreturn.h"

#include "base/notesmarkdown.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// Widest the editor grows, its height and its gap to the foot bar and the area's sides, in pixels.
static constexpr int kWidest = 520;
static constexpr int kHeight = 44;
static constexpr int kGap = 10;

MNote::MNote(QWidget *parent)
    : QFrame(parent), moment(new QLabel), field(new QLineEdit), review(new QCheckBox(tr("Review")))
{
    setObjectName("note");
    setStyleSheet("#note {background: rgba(0, 0, 0, 0.8); border: 1px solid #FC3; border-radius: 4px;}"
                  "QLabel {color: #FC3; font-size: 14px;}"
                  "QLineEdit {font-size: 14px; padding: 3px;}");
    moment->setTextFormat(Qt::PlainText);
    field->setPlaceholderText(tr("Note Text"));
    field->installEventFilter(this);
    field->setAccessibleName(tr("Note Text"));
    review->setToolTip(tr("Review This Note as a Card"));
    review->setAccessibleName(tr("Review This Note as a Card"));
    review->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text of spaces alone does not check the box, and clearing the text unchecks it again.
        if (!reviewSet)
            review->setChecked(!text.trimmed().isEmpty());
    });
    // clicked is not emitted by setChecked, so the automatic change above does not count as the
    // learner's choice.
    connect(review, &QCheckBox::clicked, this, [this] { reviewSet = true; });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(moment);
    row->addWidget(field, 1);
    row->addWidget(review);
    hide();
}

void MNote::Open(int seconds)
{
    moment->setText(NotesMarkdown::Stamp(seconds));
    field->clear();
    // Reset after clear, which may itself emit textChanged. The check is then cleared outright,
    // because an already empty field emits nothing.
    reviewSet = false;
    review->setChecked(false);
    show();
    raise();
    FocusReturn::Take(this, field);
}

void MNote::Close()
{
    if (IsOpen())
        Keep(field->text());
}

// Unlike isVisible, this stays true while a parent is hidden, so an open note is still kept by
// Close.
bool MNote::IsOpen() const { return !isHidden(); }

void MNote::Place(int areaWidth, int bottom)
{
    const int width = std::min(kWidest, areaWidth - 2 * kGap);
    setGeometry((areaWidth - width) / 2, bottom - kHeight - kGap, width, kHeight);
}

void MNote::Keep(const QString &text, bool bare)
{
    // Hidden first, so that a Close called while focus moves or Kept is handled finds the editor
    // closed and does not report the note twice.
    hide();
    field->clearFocus();
    // A bare mark is a card only when the learner checked it.
    emit Kept(text.trimmed(), bare ? reviewSet && review->isChecked() : review->isChecked());
}

bool MNote::eventFilter(QObject *watched, QEvent *event)
{
    // Watching both widgets makes Enter and Escape work from the check box as well as from the
    // text.
    if ((watched != field && watched != review) || event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Keep(field->text());
        return true;
    case Qt::Key_Escape:
        // The typed text is dropped, and so is a check that typing alone had set: after typing
        // "abc", Escape reports an empty text and false.
        Keep(QString(), true);
        return true;
    default:
        return false;
    }
}

void MNote::keyPressEvent(QKeyEvent *event) { event->accept(); }
