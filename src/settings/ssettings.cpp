/*
 * Builds the settings form from top to bottom, each section adding its rows, and ties every
 * control to the store behind it. Controls take their stored value first and are connected
 * afterwards, so opening the pane does not count as a choice; the night window's start is the
 * exception and is set last to fill the end box. Check, Combo and Pick are the shared makers of
 * the rows. From and Till work as a pair through the member `from`, which holds the start hour
 * that Till needs to store a window.
 */
#include "settings/ssettings.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "base/relaunch.h"
#include "downloads/nightsettings.h"
#include "downloads/nightwindow.h"
#include "ui/wdialog.h"
#include "widgets/bbutton.h"
#include "widgets/wslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QUrl>

namespace {
// Head button: icon side and button side.
constexpr int kHeadIcon = 18;
constexpr int kHeadButton = 30;
// Form margins and spacings.
constexpr int kMargin = 15;
constexpr int kRowGap = 10;
// Space above and below a section title.
constexpr int kSectionTop = 15;
constexpr int kSectionBottom = 5;
// Width of the buffer's label.
constexpr int kBufferLabel = 70;
// Space between the quality choices.
constexpr int kQualityGap = 25;
}

SSettings::SSettings(NightSettings *night, QWidget *parent) : WPane(tr("Settings"), parent), nightSettings(night)
{
    help = new BButton("help", tr("Settings Help"), kHeadIcon, kHeadButton);
    titleLayout->addWidget(help);
    connect(help, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl("https://" + Hosts::helpHost + "/player/help/setting"));
    });
    auto *form = new QFormLayout(content);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    form->setHorizontalSpacing(kMargin);
    form->setVerticalSpacing(kRowGap);
    form->setLabelAlignment(Qt::AlignLeft);
    InitGeneral(form);
    InitNight(form);
    InitNetwork(form);
    InitVideo(form);
    InitAudio(form);
    reset = new QPushButton(tr("Reset Database"));
    reset->setObjectName("reset");
    reset->setFlat(true);
    connect(reset, &QPushButton::clicked, this, &SSettings::AskReset);
    form->addRow(reset);
    // Takes up the height left over, so the rows stay together at the top.
    form->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Runs after the last row is in, since it walks the rows present at that moment.
    NameFields(form);
}

// A screen reader names each field after the label beside it.
void SSettings::NameFields(QFormLayout *form)
{
    // Rows that span both columns, such as check boxes and section titles, have no label item and
    // are passed over. A name set earlier stays, as with the reserve box.
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        auto *text = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
        if (text && field && field->widget() && field->widget()->accessibleName().isEmpty())
            field->widget()->setAccessibleName(text->text());
    }
}

void SSettings::Section(QFormLayout *form, const QString &text, bool first)
{
    auto *label = new QLabel(text);
    label->setObjectName("sect");
    label->setContentsMargins(0, first ? 0 : kSectionTop, 0, kSectionBottom);
    form->addRow(label);
}

// Both Switch and the rows of the next lessons come through here; `store` gets the new state at
// each click.
QCheckBox *SSettings::Check(QFormLayout *form, const QString &text, bool on, const std::function<void(bool)> &store)
{
    auto *box = new QCheckBox(text);
    box->setChecked(on);
    // clicked, not toggled: only the user's own change is stored.
    connect(box, &QCheckBox::clicked, this, store);
    form->addRow(box);
    return box;
}

QComboBox *SSettings::Combo(const QStringList &items, const QString &current)
{
    auto *box = new QComboBox;
    box->addItems(items);
    box->setCurrentText(current);
    // The entry is already chosen by its text, so the invalid value leaves it alone and only the
    // size policy is applied.
    Pick(box, QVariant());
    return box;
}

void SSettings::Pick(QComboBox *box, const QVariant &stored)
{
    // findData gives -1 for a value not in the list, and qMax turns that into the first entry. The
    // store itself is not touched.
    if (stored.isValid())
        box->setCurrentIndex(qMax(0, box->findData(stored)));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SSettings::InitGeneral(QFormLayout *form)
{
    Section(form, tr("General Settings"), true);
    language = new QComboBox;
    for (const QString &name : langs)
        language->addItem(LanguageName(name), name);
    // Comes before the connect below: otherwise showing the stored language would itself open the
    // restart dialog.
    Pick(language, CONFS->plang);
    connect(language, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { Language(language->currentData().toString()); });
    form->addRow(tr("Language"), language);
    cont = Switch(form, tr("Continue Playback"), CONFS->pcont, QStringLiteral("pcont"));
    focus = Switch(form, tr("Pause on Focus Lost"), CONFS->ppause, QStringLiteral("ppause"));
    quiet = Switch(form, tr("Speed Up Silence"), CONFS->pskip, QStringLiteral("pskip"));
    Switch(form, tr("Play the Next Item Automatically"), CONFS->pnext, QStringLiteral("pnext"));
    Switch(form, tr("Daily Review Reminder"), CONFS->rnotify, QStringLiteral("rnotify"));
    connect(CONFS, &Configs::Changed, quiet, [this](const QString &key) {
        if (key != QLatin1String("pskip"))
            return;
        // The store already holds the new value here, so the box follows it without sending
        // signals of its own.
        const QSignalBlocker blocker(quiet);
        quiet->setChecked(CONFS->pskip);
    });
}

void SSettings::InitNight(QFormLayout *form)
{
    Section(form, tr("Night Download"));
    QStringList hours{tr("Off")};
    // The last hour is included, and Off comes first, so each hour sits at its own number plus
    // one.
    for (int h = 0; h <= Configs::kLastHour; ++h)
        hours << QString::number(h);
    fromBox = Combo(hours, tr("Off"));
    form->addRow(tr("From"), fromBox);
    tillBox = Combo({tr("Off")}, tr("Off"));
    tillBox->setEnabled(false);
    form->addRow(tr("Till"), tillBox);
    auto *warning = new QLabel("<div>" + tr("Dl Warn.") + "</div>");
    warning->setWordWrap(true);
    form->addRow(warning);
    InitReserve(form);
    InitAhead(form);
    // Connected before the start hour is set below, because From is what fills and enables the end
    // box.
    connect(fromBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SSettings::From);
    connect(tillBox, &QComboBox::currentTextChanged, this, &SSettings::Till);
    // A start at 22 selects index 23 and so runs From. For Off the index stays 0, no signal comes
    // and the end box stays disabled.
    fromBox->setCurrentIndex(CONFS->WindowFrom() + 1);
}

void SSettings::InitReserve(QFormLayout *form)
{
    reserveBox = new QComboBox;
    reserveBox->addItem(tr("Automatic (2 GB or 5 %)"), 0);
    // Widened to 64 bits before the shift, as 2 << 30 already exceeds a 32-bit int. The entry's
    // data is the plain number of GB, with 0 for automatic.
    for (int gb : {1, 2, 5, 10, 20, 50})
        reserveBox->addItem(QLocale().formattedDataSize(qint64(gb) << 30, 0, QLocale::DataSizeTraditionalFormat), gb);
    Pick(reserveBox, nightSettings->ReserveGb());
    reserveBox->setAccessibleName(tr("Keep Free"));
    form->addRow(tr("Keep Free"), reserveBox);
    // `activated` comes from the user's choice alone, so selecting an entry in code stores
    // nothing.
    connect(reserveBox, QOverload<int>::of(&QComboBox::activated), this,
            [this] { nightSettings->SetReserveGb(reserveBox->currentData().toInt()); });
}

void SSettings::InitNetwork(QFormLayout *form)
{
    Section(form, tr("Network Settings"));
    const auto text = [this](int mb) { return tr("Buffer %1MB").arg(mb); };
    bufferLabel = new QLabel(text(CONFS->pcache));
    // As wide as its widest text in the interface's font, so that no value is cut off or moves
    // the slider.
    bufferLabel->ensurePolished();
    // The largest buffer value stands for the widest text, with 6 pixels to spare and kBufferLabel
    // as the least width.
    bufferLabel->setFixedWidth(qMax(kBufferLabel, bufferLabel->fontMetrics().horizontalAdvance(text(Configs::kBufferMax)) + 6));
    buffer = new WSlider(Configs::kBufferMin, Configs::kBufferMax, CONFS->pcache);
    buffer->setOrientation(Qt::Horizontal);
    buffer->setLayoutDirection(Qt::LeftToRight);
    connect(buffer, &QSlider::valueChanged, this, [this, text](int mb) { bufferLabel->setText(text(mb)); });
    // A drag passes through many values: the label follows each of them, while the store gets the
    // one at release.
    connect(buffer, &QSlider::sliderReleased, this, [this] { CONFS->Buffer(buffer->value()); });
    form->addRow(bufferLabel, buffer);
    low = Switch(form, tr("Download Low Complexity File"), CONFS->vlow, QStringLiteral("vlow"));
}

void SSettings::InitVideo(QFormLayout *form)
{
    Section(form, tr("Video Settings"));
    gpu = Switch(form, tr("Render Video Using GPU"), CONFS->vgpu, QStringLiteral("vgpu"));
    auto *group = new QGroupBox;
    group->setFlat(true);
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kQualityGap);
    const QString names[3] = {tr("High"), tr("Medium"), tr("Low")};
    for (int i = 0; i < 3; ++i) {
        quality[i] = new QRadioButton(names[i]);
        // The store counts from 1: High is 1, Medium 2 and Low 3, hence i + 1 here and in the
        // click handler.
        quality[i]->setChecked(CONFS->vquality == i + 1);
        connect(quality[i], &QRadioButton::clicked, this, [i](bool checked) {
            if (checked)
                CONFS->Quality(i + 1);
        });
        // The layout puts the button into the group box, and radio buttons with the same parent
        // exclude each other.
        row->addWidget(quality[i]);
    }
    row->addStretch();
    form->addRow(tr("Quality"), group);
}

void SSettings::From(int index)
{
    // Undoes the shift of the list: index 0 (Off) gives -1, index 1 gives hour 0.
    const int hour = index - 1;
    tillBox->setEnabled(hour != -1);
    from = hour;
    if (hour == -1) {
        // The stored end is passed along unchanged, so it is there again when a start is chosen
        // later.
        CONFS->DownloadWindow(-1, CONFS->dltill);
        return;
    }
    // Clearing and refilling the box changes its text; unblocked, Till would store the first end
    // offered over the learner's own.
    const QSignalBlocker block(tillBox);
    tillBox->clear();
    for (int h : NightWindow::Ends(hour))
        tillBox->addItem(QString::number(h));
    // The stored end stays when it makes a window with the new start (past midnight or not).
    CONFS->DownloadWindow(hour, CONFS->dltill);
    // Read from the store again after the call above, so the box shows the end that now applies.
    tillBox->setCurrentText(QString::number(CONFS->dltill));
}

void SSettings::Till(const QString &text)
{
    bool number = false;
    const int end = text.toInt(&number);
    // "Off" is not a number and ends here, as does any end while no start hour is set.
    if (!number || from == -1)
        return;
    CONFS->DownloadWindow(from, end);
}

void SSettings::Language(const QString &name)
{
    CONFS->Lang(name);
    (new WDialog(this))
        ->Button(tr("Later"), nullptr)
        ->Button(tr("Restart"), &Relaunch::Request)
        ->Message(tr("Language Change Restart."), true);
}

void SSettings::AskReset()
{
    (new WDialog(this))
        ->Button(tr("Cancel"), nullptr)
        ->Button(tr("Reset"), [] { CONFS->Reset(); })
        ->Message(tr("Reset Database?"), true);
}
