/*
 * Drives the settings pane through its widgets and checks what each change leaves in the configs
 * table, in the loaded configuration object and in the download list built beside it. Each test
 * gets a new temporary home and database from init(), calls build() with the rows that should
 * already be stored, and then acts on the pane. Rows are written before the store loads, and CONFS
 * is set before the widgets are made. cleanup() takes everything down in the opposite order, so no
 * test sees another's state.
 */
#include "testhome.h"

#include "base/configs.h"
#include "base/database.h"
#include "base/resources.h"
#include "downloads/nightsettings.h"
#include "ui/wdialog.h"
#include "downloads/sdownloads.h"
#include "widgets/wslider.h"
#include "settings/ssettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QtTest>

namespace {
QByteArray Stored(const QString &key)
{
    QSqlQuery q;
    q.prepare("SELECT val FROM configs WHERE key=?");
    q.addBindValue(key);
    q.exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray("<none>");
}

// A snapshot of the whole table. The map sorts by key, so two snapshots compare equal whatever
// order the rows come back in.
QMap<QString, QByteArray> AllStored()
{
    QMap<QString, QByteArray> all;
    QSqlQuery q("SELECT key, val FROM configs");
    while (q.next())
        all[q.value(0).toString()] = q.value(1).toByteArray();
    return all;
}

// Writes behind the back of any loaded Configs, which is why build() calls it before Load().
void Store(const QString &key, const QByteArray &val)
{
    QSqlQuery q;
    q.prepare("REPLACE INTO configs (key, val) VALUES (?, ?)");
    q.addBindValue(key);
    q.addBindValue(val);
    q.exec();
}

QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Finds a button by its exact text, and only in a visible dialog below the pane. A null result
// therefore also means that the dialog has closed, which the tests use to wait for that.
QPushButton *DialogButton(QWidget *pane, const QString &text)
{
    for (WDialog *dialog : pane->findChildren<WDialog *>())
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == text && dialog->isVisible())
                return button;
    return nullptr;
}
}

// The settings pane over a real database and configuration store, next to a real download list.
class TestSSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<Configs> configs;
    std::unique_ptr<SDownloads> downloads;
    std::unique_ptr<SSettings> pane;

    // Stores the given values, loads the store and builds the pane.
    void build(const QMap<QString, QByteArray> &stored = {})
    {
        for (auto it = stored.begin(); it != stored.end(); ++it)
            Store(it.key(), it.value());
        configs = std::make_unique<Configs>();
        configs->Load();
        // CONFS only borrows the object; the unique_ptr keeps ownership, so cleanup() must clear
        // CONFS before it frees the store.
        CONFS = configs.get();
        downloads = std::make_unique<SDownloads>();
        // The pane works on the list's own settings object. A choice in the pane can be read from
        // downloads->settings, and a change made there can be seen in the pane.
        pane = std::make_unique<SSettings>(downloads->settings);
    }

private slots:
    void initTestCase() { InitResources(); }

    // Qt Test runs this before every test function and every data row. The home comes first so
    // that the database is opened inside it.
    void init()
    {
        home = std::make_unique<TestHome>();
        QVERIFY(Database::Open());
        Database::Prepare(QDateTime::currentDateTime());
    }

    void cleanup()
    {
        // The pane goes before the list whose settings object it was given.
        pane.reset();
        downloads.reset();
        CONFS = nullptr;
        configs.reset();
        Database::Close();
        // The connection is dropped by name after closing, so the next init() can open a new one.
        // The queries in the helpers are locals and are gone by now.
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        home.reset();
    }

    void buildingWritesNothingWhenTheWindowIsOff()
    {
        // Taken after init(), so rows written while preparing the database are part of both
        // snapshots and only a write made by build() makes them differ.
        const auto before = AllStored();
        build();
        QCOMPARE(AllStored(), before);
        QCOMPARE(pane->fromBox->currentText(), QString("Off"));
        QVERIFY(!pane->tillBox->isEnabled());
        QVERIFY(!downloads->off->isHidden());
        // A start of -1 is how the list holds "off".
        QCOMPARE(downloads->from, -1);
    }

    void buildingStoresAndSendsAStoredWindowAgain()
    {
        // Only the start is stored. The end becomes the following hour, 22 + 1 = 23, and is
        // written as well as sent to the list.
        build({{"dlfrom", "22"}});
        QCOMPARE(Stored("dlfrom"), QByteArray("22"));
        QCOMPARE(Stored("dltill"), QByteArray("23"));
        QCOMPARE(downloads->from, 22);
        QCOMPARE(downloads->till, 23);
        QVERIFY(downloads->off->isHidden());
        // The end list starts one hour after the start and wraps round: after 23 comes 24, then 1.
        // Midnight is 24 here, not 0.
        QCOMPARE(Items(pane->tillBox).mid(0, 4), (QStringList{"23", "24", "1", "2"}));
    }

    // Every other hour ends a window; one at or before the start runs past midnight, and a window
    // stored before (22 to 23) or past midnight (22 to 6) comes back as it was.
    void aWindowRunsPastMidnight_data()
    {
        QTest::addColumn<QByteArray>("storedTill");
        QTest::newRow("stored before") << QByteArray("23");
        QTest::newRow("past midnight") << QByteArray("6");
    }
    void aWindowRunsPastMidnight()
    {
        QFETCH(QByteArray, storedTill);
        build({{"dlfrom", "22"}, {"dltill", storedTill}});
        // All 24 hours but the start itself can end a window, which leaves 23.
        QCOMPARE(pane->tillBox->count(), 23);
        QCOMPARE(pane->tillBox->currentText().toUtf8(), storedTill);
        QCOMPARE(downloads->till, storedTill.toInt());
        pane->tillBox->setCurrentText("6");
        QCOMPARE(Stored("dltill"), QByteArray("6"));
        QCOMPARE(downloads->from, 22);
        QCOMPARE(downloads->till, 6);
        // From 22 to 6 is 8 hours, or 28800 seconds, above the bound of 25200. An end placed on
        // the same date as the start would give -57600.
        QVERIFY(downloads->window.start.secsTo(downloads->window.end) > 7 * 3600);
        // A start after the stored end keeps it: 23 to 6.
        pane->fromBox->setCurrentText("23");
        QCOMPARE(pane->tillBox->currentText(), QString("6"));
        QCOMPARE(downloads->till, 6);
        // The start moved onto the end: the window becomes one hour long.
        pane->fromBox->setCurrentText("6");
        // An end equal to the start is not in the list, so the next hour, 6 + 1 = 7, is selected
        // and stored.
        QCOMPARE(pane->tillBox->currentText(), QString("7"));
        QCOMPARE(Stored("dltill"), QByteArray("7"));
    }

    void fromRefillsTillAndKeepsALaterEnd_data()
    {
        QTest::addColumn<QByteArray>("storedTill");
        QTest::addColumn<int>("expectAt22");
        QTest::addColumn<int>("expectAt5");
        // An end of 0 matches no hour, so a start of 22 selects 23. That 23 is then a real choice
        // and survives the move to 5. A stored 24 fits both starts and never changes.
        QTest::newRow("no end stored") << QByteArray("0") << 23 << 23;
        QTest::newRow("midnight stored") << QByteArray("24") << 24 << 24;
    }
    void fromRefillsTillAndKeepsALaterEnd()
    {
        QFETCH(QByteArray, storedTill);
        QFETCH(int, expectAt22);
        QFETCH(int, expectAt5);
        // No start is stored, so the window is off at first and picking 22 turns it on.
        build({{"dltill", storedTill}});
        pane->fromBox->setCurrentText("22");
        QCOMPARE(pane->tillBox->currentText().toInt(), expectAt22);
        // Refilling the list must not fall back to its first entry: the list now begins with 6,
        // yet the earlier end stays selected.
        pane->fromBox->setCurrentText("5");
        QCOMPARE(pane->tillBox->count(), 23);
        QCOMPARE(pane->tillBox->itemText(0), QString("6"));
        QCOMPARE(pane->tillBox->currentText().toInt(), expectAt5);
        QCOMPARE(Stored("dlfrom"), QByteArray("5"));
        QCOMPARE(Stored("dltill").toInt(), expectAt5);
        QCOMPARE(downloads->from, 5);
        QCOMPARE(downloads->till, expectAt5);
        pane->tillBox->setCurrentText("9");
        QCOMPARE(Stored("dltill"), QByteArray("9"));
        QCOMPARE(downloads->till, 9);
    }

    // The free space downloads keep: by default the smaller of 2 GB and 5 % of the disk; a choice
    // is stored in the downloads' own table and read again at the next start.
    void reserveIsChosenAndKept()
    {
        build();
        QCOMPARE(pane->reserveBox->currentData().toInt(), 0);
        QCOMPARE(pane->reserveBox->currentText(), QString("Automatic (2 GB or 5 %)"));
        pane->reserveBox->setFocus();
        // Key presses make a combo box emit activated, which a change from code does not. Two
        // steps down from the automatic entry reach the one for 2 GB.
        QTest::keyClick(pane->reserveBox, Qt::Key_Down);
        QTest::keyClick(pane->reserveBox, Qt::Key_Down);
        QCOMPARE(downloads->settings->ReserveGb(), 2);
        // A second object shows that the value was saved and not merely held by the one the pane
        // shares with the list.
        QCOMPARE(NightSettings().ReserveGb(), 2);
        QCOMPARE(pane->reserveBox->accessibleName(), QString("Keep Free"));
    }

    // The next lessons fetched by themselves: off by default with their rows disabled; turned on
    // from the keyboard, the budget typed and the count stepped are stored in the downloads' own
    // table, and a change made elsewhere shows in the pane.
    void nextLessonsAreSetFromTheKeyboardAndKept()
    {
        build();
        QVERIFY(!pane->aheadBox->isChecked());
        QVERIFY(!pane->budgetBox->isEnabled() && !pane->countBox->isEnabled() && !pane->freeRoomBox->isEnabled());
        QCOMPARE(pane->budgetBox->value(), 10);
        QCOMPARE(pane->countBox->value(), 3);
        pane->aheadBox->setFocus();
        QTest::keyClick(pane->aheadBox, Qt::Key_Space);
        QVERIFY(downloads->settings->Ahead());
        QVERIFY(pane->budgetBox->isEnabled() && pane->freeRoomBox->isEnabled());
        pane->budgetBox->setFocus();
        // Selecting leaves out the suffix, so the typed digits replace the 10 and " GB" stays.
        pane->budgetBox->selectAll();
        QTest::keyClicks(pane->budgetBox, "25");
        QCOMPARE(downloads->settings->BudgetGb(), 10); // nothing stored while typing
        // Return commits the typed 25. The Up key then steps the count from 3 to 4, and the object
        // created next must read both from storage.
        QTest::keyClick(pane->budgetBox, Qt::Key_Return);
        QTest::keyClick(pane->countBox, Qt::Key_Up);
        const NightSettings stored;
        QVERIFY(stored.Ahead() && !stored.FreeRoom());
        QCOMPARE(stored.BudgetGb(), 25);
        QCOMPARE(stored.AheadCount(), 4);
        QCOMPARE(pane->budgetBox->accessibleName(), QString("Storage Budget"));
        QCOMPARE(pane->budgetBox->text(), QString("25 GB"));
        // From here the changes bypass the widgets and go through the shared settings object; the
        // pane has to follow them.
        downloads->settings->SetAheadCount(7);
        QCOMPARE(pane->countBox->value(), 7);
        downloads->settings->SetAhead(false);
        QVERIFY(!pane->aheadBox->isChecked() && !pane->countBox->isEnabled());
    }

    void offDisablesTillAndTurnsTheListOff()
    {
        build({{"dlfrom", "1"}, {"dltill", "5"}});
        QVERIFY(pane->tillBox->isEnabled());
        pane->fromBox->setCurrentText("Off");
        QVERIFY(!pane->tillBox->isEnabled());
        // Off is stored as a start of -1 while the end is left alone, so turning the window on
        // again at 3 brings back the 5.
        QCOMPARE(Stored("dlfrom"), QByteArray("-1"));
        QVERIFY(!downloads->off->isHidden());
        QVERIFY(!downloads->timer.isActive());
        pane->fromBox->setCurrentText("3");
        QVERIFY(pane->tillBox->isEnabled());
        QCOMPARE(pane->tillBox->currentText(), QString("5"));
        QVERIFY(downloads->off->isHidden());
    }

    void bufferLabelFollowsTheSliderAndTheValueIsStoredOnRelease()
    {
        build();
        const QByteArray before = Stored("pcache");
        // Marks the slider as held, so the new value counts as part of a drag: the label follows,
        // but neither the table nor the loaded value may change yet.
        pane->buffer->setSliderDown(true);
        pane->buffer->setValue(7);
        QCOMPARE(pane->bufferLabel->text(), QString("Buffer 7MB"));
        QCOMPARE(Stored("pcache"), before);
        QCOMPARE(configs->pcache, 2);
        // Letting go emits sliderReleased, and that is the moment the 7 is written.
        pane->buffer->setSliderDown(false);
        QCOMPARE(Stored("pcache"), QByteArray("7"));
        QCOMPARE(configs->pcache, 7);
    }

    void checkBoxesStoreOnlyWhenClicked()
    {
        build();
        const struct
        {
            QCheckBox *box;
            const char *key;
        } boxes[] = {{pane->cont, "pcont"}, {pane->focus, "ppause"}, {pane->low, "vlow"},
                     {pane->gpu, "vgpu"},   {pane->mono, "amono"},   {pane->amplify, "aamp"}};
        for (const auto &b : boxes) {
            const bool was = b.box->isChecked();
            // setChecked() emits toggled but not clicked. Changing the box there and back must
            // leave no row behind, so filling the pane from code cannot write settings.
            b.box->setChecked(!was);
            b.box->setChecked(was);
            QCOMPARE(Stored(b.key), QByteArray("<none>"));
            // The first click stores the opposite of the starting state and the second restores
            // it, so after the loop the loaded values equal those at the start.
            b.box->click();
            QCOMPARE(Stored(b.key), QByteArray(was ? "0" : "1"));
            b.box->click();
            QCOMPARE(Stored(b.key), QByteArray(was ? "1" : "0"));
        }
        QCOMPARE(configs->pcont, true);
        QCOMPARE(configs->amono, 0);
    }

    void qualityAndAudioChoicesAreStored()
    {
        // The stored device is not in the list, so the pane falls back to entry 0, the default
        // output.
        build({{"adevice", "A device that is gone"}, {"arate", "22050"}});
        QCOMPARE(pane->rate->currentText(), QString("22050"));
        QCOMPARE(pane->device->itemText(0), QString("Default Output Device"));
        QCOMPARE(pane->device->currentIndex(), 0);
        // Buttons are indexed from 0 but stored from 1, so index 2 becomes quality 3.
        pane->quality[2]->click();
        QCOMPARE(Stored("vquality"), QByteArray("3"));
        QCOMPARE(configs->vquality, 3);
        pane->sample->setCurrentText("Int16");
        QCOMPARE(Stored("asample"), QByteArray("Int16"));
        QCOMPARE(configs->asample, QString("Int16"));
        pane->rate->setCurrentText("Auto");
        // "Auto" is stored as the number 0, not as its text.
        QCOMPARE(Stored("arate"), QByteArray("0"));
        pane->rate->setCurrentText("44100");
        QCOMPARE(configs->arate, 44100);
        // A machine without a sound device lists just the default entry, so this part runs only
        // where there is a second one.
        if (pane->device->count() > 1) {
            pane->device->setCurrentIndex(1);
            QCOMPARE(Stored("adevice"), pane->device->itemText(1).toUtf8());
        }
    }

    void languageIsStoredAtOnceAndLaterKeepsTheScreen()
    {
        build({{"plang", "English"}});
        QCOMPARE(Items(pane->language), (QStringList{"العربية", "English", "فارسی", "کوردی"}));
        QCOMPARE(pane->language->currentText(), QString("English"));
        pane->language->setCurrentText("فارسی");
        // The list shows each language by its own name, while the table holds its English name.
        QCOMPARE(Stored("plang"), QByteArray("Farsi"));
        QPushButton *later = DialogButton(pane.get(), "Later");
        QVERIFY(later);
        QVERIFY(DialogButton(pane.get(), "Restart"));
        later->click();
        // The dialog may take a moment to disappear after the click, so this polls instead of
        // checking once.
        QTRY_VERIFY(!DialogButton(pane.get(), "Later"));
        QCOMPARE(configs->plang, QString("Farsi"));
    }

    void resetAsksFirstAndCancelKeepsTheDatabase()
    {
        build();
        pane->reset->click();
        QVERIFY(DialogButton(pane.get(), "Reset"));
        QPushButton *cancel = DialogButton(pane.get(), "Cancel");
        QVERIFY(cancel);
        cancel->click();
        QTRY_VERIFY(!DialogButton(pane.get(), "Reset"));
        // Only the asking and the cancelling are exercised; the confirming button is found but not
        // pressed.
        QVERIFY(QFile::exists(Database::FilePath()));
    }

    // What the pane shows in a right-to-left language is that language's text: no English word
    // is left but the names of sample types, which are not words.
    void rightToLeftInterfacesShowNoEnglish_data()
    {
        QTest::addColumn<QString>("language");
        // The name serves three times: as the row's label, as the catalogue's file name and as the
        // stored plang.
        for (const char *language : {"Farsi", "Arabic", "Kurdi"})
            QTest::newRow(language) << language;
    }
    void rightToLeftInterfacesShowNoEnglish()
    {
        QFETCH(QString, language);
        QTranslator catalogue;
        QVERIFY(catalogue.load(":/qm/" + language + ".qm"));
        // Installed before build(), because widgets look up their texts while they are
        // constructed.
        QCoreApplication::installTranslator(&catalogue);
        build({{"plang", language.toUtf8()}, {"dlfrom", "1"}});
        QStringList shown;
        // Labels may hold rich text. Reducing it to plain text keeps tag names from counting as
        // English words.
        for (const QLabel *label : pane->findChildren<QLabel *>())
            shown << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        for (const QAbstractButton *button : pane->findChildren<QAbstractButton *>())
            shown << button->text() << button->toolTip();
        for (const QComboBox *box : {pane->language, pane->fromBox, pane->tillBox, pane->sample, pane->rate})
            shown << Items(box);
        // Only the first device entry is the program's own text; the others are names that come
        // from the system.
        shown << pane->device->itemText(0) << pane->budgetBox->suffix();
        // Opens the confirmation dialog so that its texts are collected too.
        pane->reset->click();
        for (WDialog *dialog : pane->findChildren<WDialog *>())
            for (const QWidget *part : dialog->findChildren<QWidget *>())
                if (auto *label = qobject_cast<const QLabel *>(part))
                    shown << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
                else if (auto *button = qobject_cast<const QAbstractButton *>(part))
                    shown << button->text();
        // Everything is collected by now, so the catalogue goes before the checks, the first
        // failure of which leaves the function.
        QCoreApplication::removeTranslator(&catalogue);
        // Two Latin letters in a row count as a word, so a single letter or a number such as 44100
        // passes. The exceptions must match a whole text.
        static const QRegularExpression english("[A-Za-z]{2,}");
        const QStringList allowed{"English", "Float", "Int16", "Int32", "UInt8"};
        for (const QString &text : shown)
            QVERIFY2(allowed.contains(text) || !english.match(text).hasMatch(), qPrintable(text));
    }
};

// Supplies a main() that creates the QApplication. The moc output is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSSettings)
#include "test_ssettings.moc"
