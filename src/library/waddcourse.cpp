#include "library/waddcourse.h"

#include "base/coursekey.h"
#include "base/wdialog.h"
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
    key->setPlaceholderText(tr("Course Key"));
    key->setMinimumWidth(420);
    folder = new QLineEdit;
    folder->setPlaceholderText(CourseKey::DefaultFolder(QByteArray()));
    auto *browse = new BButton("setting", tr("Choose Folder"), 18, 30);
    auto *row = new QHBoxLayout;
    row->addWidget(folder);
    row->addWidget(browse);
    column->addWidget(new QLabel(tr("Course Key")));
    column->addWidget(key);
    column->addWidget(new QLabel(tr("Storage Location")));
    column->addLayout(row);
    connect(browse, &QPushButton::clicked, this, &WAddCourse::Browse);
    connect(key, &QLineEdit::textChanged, this, &WAddCourse::KeyEdited);
}

void WAddCourse::KeyEdited()
{
    QByteArray lid, cid;
    CourseKey::Parse(key->text(), lid, cid);
    folder->setPlaceholderText(CourseKey::DefaultFolder(cid));
}

void WAddCourse::Browse()
{
    const QString start = folder->text().isEmpty() ? folder->placeholderText() : folder->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Choose New Location"), start,
                                                             QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty())
        folder->setText(chosen);
}

void WAddCourse::Open(QWidget *parent, const std::function<void(QByteArray, QByteArray)> &added,
                      const QString &key)
{
    auto *form = new WAddCourse;
    form->key->setText(key);
    auto *dialog = new WDialog(parent);
    dialog->Head(tr("Add Course"))->Body(form);
    dialog->Button(tr("Cancel"), nullptr)->Button(tr("Add Course"), [form, parent, added] {
        QByteArray lid, cid;
        const QString failure = CourseKey::Add(form->key->text(), form->folder->text(), lid, cid);
        if (failure.isEmpty()) {
            added(lid, cid);
            return;
        }
        (new WDialog(parent))->Button(WDialog::tr("Close"), nullptr)->Message(failure.toHtmlEscaped(), true);
    });
    dialog->show();
    form->key->setFocus();
    QByteArray lid, cid;
    if (!key.isEmpty() && !CourseKey::Parse(key, lid, cid))
        (new WDialog(parent))->Button(WDialog::tr("Close"), nullptr)
            ->Message(QCoreApplication::translate("CourseKey", "Course Key Invalid."), true);
}
