/*
 * Builds a frameless, application-modal dialog as a vertical stack: a head that starts hidden, a
 * replaceable body and a row of buttons. The building methods each return the dialog, so calls can
 * be chained; Message swaps its label in through Body, then settles the height and optionally
 * shows the dialog. A click on a button leads to deferred deletion. Once and Shown share a dynamic
 * property that marks the kind, and look for it among the top-level widgets.
 */
#include "ui/wdialog.h"

#include "base/configs.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Smallest size of every dialog.
static constexpr int kMinWidth = 330;
static constexpr int kMinHeight = 100;
// Smallest height of the message label.
static constexpr int kMessageMinHeight = 80;
// Room below the message for the button row.
static constexpr int kButtonRoom = 40;

WDialog::WDialog(QWidget *parent)
    : QDialog(parent), layout(new QVBoxLayout(this)), head(new QLabel(this)), body(new QWidget(this)),
      btns(new QFrame(this)), row(new QHBoxLayout(btns))
{
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // A window takes the application's direction, not its parent's: the dialog runs in the
    // interface's, its buttons and rows mirrored in a right-to-left language.
    setLayoutDirection(CONFS && !CONFS->ltr ? Qt::RightToLeft : Qt::LeftToRight);
    setMinimumSize(kMinWidth, kMinHeight);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    head->setObjectName(QStringLiteral("head"));
    head->hide();
    btns->setObjectName(QStringLiteral("btns"));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    layout->addWidget(head);
    layout->addWidget(body);
    layout->addWidget(btns);
    Centre();
}

// The property that names a dialog's kind.
static const char *const kKind = "kind";

// Only visible dialogs count, so one already closed but still waiting for its deferred deletion is
// passed over, and so is one made by Once but not shown yet.
WDialog *WDialog::Shown(const char *kind)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<WDialog *>(widget);
        if (dialog && dialog->isVisible() && dialog->property(kKind).toByteArray() == kind)
            return dialog;
    }
    return nullptr;
}

WDialog *WDialog::Once(QWidget *parent, const char *kind)
{
    if (WDialog *open = Shown(kind)) {
        open->raise();
        return nullptr;
    }
    auto *dialog = new WDialog(parent);
    // QByteArray copies the characters, so `kind` need not outlive the call.
    dialog->setProperty(kKind, QByteArray(kind));
    return dialog;
}

WDialog *WDialog::Button(const QString &text, const std::function<void()> &action)
{
    auto *button = new QPushButton(text, btns);
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, action] {
        // deleteLater only takes effect once control is back in the event loop, so `this` stays
        // valid through close and the action. Closing first hides the dialog, so an action may
        // open another of the same kind through Once. A null action makes a button that just
        // closes.
        deleteLater();
        close();
        if (action)
            action();
    });
    return this;
}

WDialog *WDialog::Submit(const QString &text, const std::function<bool()> &action)
{
    auto *button = new QPushButton(text, btns);
    button->setDefault(true);
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, action] {
        // Unlike in Button, the action is called without a test, so it must not be empty. When it
        // returns false the dialog stays open with its contents intact.
        if (!action())
            return;
        deleteLater();
        close();
    });
    return this;
}

WDialog *WDialog::Message(const QString &text, bool open)
{
    // The div makes QLabel treat the text as rich text: markup in `text` is rendered, and a
    // literal "<" has to arrive escaped.
    auto *label = new QLabel(QStringLiteral("<div>") + text + QStringLiteral("</div>"), this);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    label->setStyleSheet(QStringLiteral("font-size: 14px; margin: 0; padding: 20px; line-height: 2.5"));
    label->setWordWrap(true);
    label->setMinimumHeight(kMessageMinHeight);
    Body(label);
    if (open)
        show();
    else
        adjustSize();
    // Showing or adjusting has laid the label out by now, and its wrapped height depends on the
    // resulting width. A text needing 150 px gives a dialog of 190; a short one gives at least 80
    // + 40 = 120.
    setFixedHeight(qMax(label->height(), label->heightForWidth(width())) + kButtonRoom);
    Centre();
    return this;
}

WDialog *WDialog::Head(const QString &text)
{
    head->setText(text);
    head->show();
    return this;
}

WDialog *WDialog::Body(QWidget *widget)
{
    widget->setParent(this);
    // replaceWidget hands back the old layout item, which the caller owns. Deleting the item
    // leaves its widget alive, hence the second delete; pointers to the former body are invalid
    // afterwards.
    delete layout->replaceWidget(body, widget);
    delete body;
    body = widget;
    return this;
}

void WDialog::Centre()
{
    // A parent window centred on (500, 400) and a 330 x 100 dialog, whose own centre is (164, 49),
    // give the position (336, 351). Without a parent the dialog is not moved.
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
}

void WDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Centre();
}

void WDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragFrom = event->globalPos();
    QDialog::mousePressEvent(event);
}

void WDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        // Without a title bar the dialog is dragged by its own surface. Each move adds the
        // distance since the last event, so dragFrom has to advance with it.
        move(pos() + event->globalPos() - dragFrom);
        dragFrom = event->globalPos();
    }
    QDialog::mouseMoveEvent(event);
}
