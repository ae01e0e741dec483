/*
 * Collects a course key and a storage folder, asks the course service about the key and adds the
 * course to the library. Open finds or creates the dialog, Fill puts the key in, and Submit runs
 * from the dialog's button. Submit returns as soon as the lookup has started; the handler of its
 * Done signal then adds the course, closes the dialog and calls added. The lookup pointer is set
 * while a question is pending and so blocks a second one.
 */
#include "library/waddcourse.h"

#include "ui/stylesheet.h"
#include "base/coursekey.h"
#include "library/courselookup.h"
#include "ui/wdialog.h"
#include "widgets/bbutton.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Margins around the dialog's fields, in pixels.
static constexpr int kMargin = 20;

WAddCourse::WAddCourse()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(8);
    key = new QLineEdit;
    key->setMinimumWidth(420);
    message = new QLabel;
    message->setObjectName("message");
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->hide();
    folder = new QLineEdit;
    // The default folder is only placeholder text, so an untouched field reads as empty and Add is
    // then given an empty folder.
    folder->setPlaceholderText(CourseKey::DefaultFolder(QByteArray()));
    browse = new BButton("folder", tr("Choose Folder"), 18, 30);
    auto *row = new QHBoxLayout;
    row->addWidget(folder);
    row->addWidget(browse);
    column->addWidget(new QLabel(tr("Course Key")));
    column->addWidget(key);
    column->addWidget(message);
    column->addWidget(new QLabel(tr("Storage Location")));
    column->addLayout(row);
    connect(browse, &QPushButton::clicked, this, &WAddCourse::Browse);
    connect(key, &QLineEdit::textChanged, this, &WAddCourse::KeyEdited);
}

void WAddCourse::KeyEdited()
{
    // An edit makes the last message stale, and the default folder follows the new key.
    message->hide();
    QByteArray lid, cid;
    CourseKey::Parse(key->text(), lid, cid);
    folder->setPlaceholderText(CourseKey::DefaultFolder(cid));
}

void WAddCourse::Say(const QString &text, bool fault)
{
    message->setStyleSheet(fault ? "color: " + StyleColours::DangerText().name() : QString());
    message->setText(text);
    message->show();
    window()->adjustSize(); // room for the message's lines
    key->setFocus();
}

void WAddCourse::Browse()
{
    const QString start = folder->text().isEmpty() ? folder->placeholderText() : folder->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Choose New Location"), start,
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string, which leaves the field as it was.
    if (!chosen.isEmpty())
        folder->setText(chosen);
}

bool WAddCourse::Submit(QWidget *parent, const Added &added)
{
    if (lookup)
        return false; // the service is being asked about the key already
    QByteArray lid, cid;
    // A known course needs no question to the service. Once may give null here, and the submission
    // still counts as finished.
    if (CourseKey::Parse(key->text(), lid, cid) && CourseKey::Known(lid, cid)) {
        if (WDialog *known = WDialog::Once(parent, "course known"))
            known->Button(tr("Cancel"), nullptr)
                ->Button(tr("Open Course"), [added, lid, cid] { added(lid, cid); })
                ->Message(tr("Course Known."), true);
        return true;
    }
    if (!CourseKey::Parse(key->text(), lid, cid)) {
        Say(QCoreApplication::translate("CourseKey", "Course Key Invalid."));
        return false;
    }
    // Nothing is stored before the service has been asked whether it serves the course.
    lookup = new CourseLookup(lid, cid, this);
    // Typing is blocked until the answer comes, because the handler reads the field again rather
    // than using the ids parsed here.
    key->setReadOnly(true);
    Say(tr("Course Lookup."), false);
    // The form is the context object, so the connection ends with it and a late answer does not
    // reach a deleted form.
    connect(lookup, &CourseLookup::Done, this, [this, added](CourseLookup::Result result, const QString &info) {
        lookup->deleteLater();
        lookup = nullptr;
        key->setReadOnly(false);
        // Unknown alone refuses the course; a service that could not be asked does not stop it
        // from being added.
        if (result == CourseLookup::Result::Unknown) {
            Say(tr("Course Unknown."));
            return;
        }
        QByteArray lid, cid;
        const QString failure = CourseKey::Add(key->text(), folder->text(), lid, cid, info);
        if (!failure.isEmpty()) {
            Say(failure);
            return;
        }
        QWidget *dialog = window();
        // deleteLater keeps the form alive until this handler has returned; added comes last, with
        // the dialog already closed.
        dialog->close();
        dialog->deleteLater();
        added(lid, cid);
    });
    return false;
}

void WAddCourse::Open(QWidget *parent, const Added &added, const QString &key)
{
    static const char *const kKind = "add course";
    // Once gives null when a dialog of this kind is already on screen, and Shown then finds that
    // one.
    WDialog *dialog = WDialog::Once(parent, kKind);
    if (!dialog) {
        // The dialog on screen takes the later key; an empty one leaves what is typed there.
        auto *form = WDialog::Shown(kKind)->findChild<WAddCourse *>();
        if (!key.isEmpty())
            form->Fill(key);
        return;
    }
    auto *form = new WAddCourse;
    dialog->Head(tr("Add Course"))->Body(form);
    dialog->Button(tr("Cancel"), nullptr)->Submit(tr("Add Course"), [form, parent, added] {
        return form->Submit(parent, added);
    });
    dialog->show();
    form->Fill(key);
}

void WAddCourse::Fill(const QString &text)
{
    // setText emits textChanged, which makes KeyEdited hide the message, so the check that may
    // call Say has to follow it.
    key->setText(text);
    key->setFocus();
    QByteArray lid, cid;
    if (!text.isEmpty() && !CourseKey::Parse(text, lid, cid))
        Say(QCoreApplication::translate("CourseKey", "Course Key Invalid."));
}
