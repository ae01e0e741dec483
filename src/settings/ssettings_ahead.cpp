// The settings pane's rows of the next lessons fetched by themselves, over the downloads'
// own settings (NightSettings): shown as stored, written back when the learner changes them, and
// shown again whenever the settings announce a change.
#include "settings/ssettings.h"

#include "downloads/nightsettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>

void SSettings::InitAhead(QFormLayout *form)
{
    NightSettings *night = nightSettings;
    aheadBox = Check(form, tr("Fetch Next Lessons Each Night"), night->Ahead(),
                     [night](bool on) { night->SetAhead(on); });
    budgetBox = Spin(form, tr("Storage Budget"), NightSettings::kLargestBudget,
                     [night](int gb) { night->SetBudgetGb(gb); });
    budgetBox->setSuffix(tr(" GB"));
    countBox = Spin(form, tr("Lessons Ahead"), NightSettings::kMostAhead,
                    [night](int count) { night->SetAheadCount(count); });
    freeRoomBox = Check(form, tr("Free Room from Finished Lessons"), night->FreeRoom(),
                        [night](bool on) { night->SetFreeRoom(on); });
    auto *note = new QLabel(tr("Ahead Note."));
    note->setWordWrap(true);
    form->addRow(note);
    ShowAhead();
    connect(night, &NightSettings::Changed, this, &SSettings::ShowAhead);
}

QSpinBox *SSettings::Spin(QFormLayout *form, const QString &label, int most, const std::function<void(int)> &store)
{
    auto *box = new QSpinBox;
    box->setRange(1, most);
    // Latin digits in every interface language; the box mirrors with the pane, as its combo boxes do,
    // its number at the start of a right-to-left line whether its unit is written in that script
    // or not (a bare number would otherwise stand at the left).
    box->setLocale(QLocale::c());
    if (!CONFS->ltr)
        box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Stored once the learner is done typing (Enter, leaving the box) or at each step of the arrows.
    box->setKeyboardTracking(false);
    box->setAccessibleName(label);
    connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, store);
    form->addRow(label, box);
    return box;
}

void SSettings::ShowAhead()
{
    const NightSettings *night = nightSettings;
    const QSignalBlocker blockBudget(budgetBox);
    const QSignalBlocker blockCount(countBox);
    aheadBox->setChecked(night->Ahead());
    budgetBox->setValue(night->BudgetGb());
    countBox->setValue(night->AheadCount());
    freeRoomBox->setChecked(night->FreeRoom());
    for (QWidget *control : {static_cast<QWidget *>(budgetBox), static_cast<QWidget *>(countBox),
                             static_cast<QWidget *>(freeRoomBox)})
        control->setEnabled(night->Ahead());
}
