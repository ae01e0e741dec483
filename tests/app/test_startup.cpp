/*
 * Runs the program's start in a temporary home, from the choice of language to the failure dialog
 * for an unusable database. Each test gets a new home and a new Startup; most then let
 * PreviousRun() store a language, call Prepare() and look at the global settings, the translations
 * and the application object. Modal dialogs block the call that shows them, so their answer is
 * arranged beforehand with OnNextDialog(). The settings object and the default database connection
 * are global, so cleanup() has to clear both between tests.
 */
#include "testhome.h"
#include "base/configs.h"
#include "base/database.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "app/startup.h"
#include "ui/stylesheet.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// Runs `answer` on the next modal dialog as soon as it is shown.
static void OnNextDialog(const std::function<void(QWidget *)> &answer)
{
    // The timer fires inside the dialog's own event loop, so this function has to be called before
    // the code that opens the dialog.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            // Stopped before the answer runs, as a click may process events and the timer would
            // otherwise answer a second time.
            poll->stop();
            // Deleted later because this lambda belongs to the timer's connection and is still
            // running.
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(20);
}

// Gives null when the dialog holds no button or more than one, so a test that uses the result also
// relies on there being a single choice.
static QPushButton *OnlyButton(QWidget *dialog)
{
    const auto buttons = dialog->findChildren<QPushButton *>();
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

class TestStartup : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> home;
    // Declared after home, so it is destroyed first, in the same order that cleanup() follows.
    std::unique_ptr<Startup> startup;

    // Stores a language in a prepared database, as a previous run would have.
    void PreviousRun(const QString &language)
    {
        QVERIFY(Database::Open());
        // Makes the database ready before the insert below, which needs the configs table.
        Database::Prepare(QDateTime::currentDateTime());
        QSqlQuery q(QSqlDatabase::database());
        q.prepare("REPLACE INTO configs (key, val) VALUES ('plang', ?)");
        // Stored as bytes rather than as text; the first-run test reads the value back as a
        // QByteArray too.
        q.addBindValue(language.toLocal8Bit());
        QVERIFY(q.exec());
        q.finish();
        Database::Close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }

private slots:
    // Runs before every test and every data row. The home comes first, so that Startup is already
    // created inside it.
    void init()
    {
        home = std::make_unique<TestHome>();
        startup = std::make_unique<Startup>();
    }

    void cleanup()
    {
        // Taken down in reverse: Startup, the settings, the connection, and the home folder last,
        // when its database file is no longer open.
        startup.reset();
        delete CONFS;
        // The pointer is global. Left dangling, it would be deleted again by the next cleanup(),
        // and the check for null after a failed Prepare() could not hold.
        CONFS = nullptr;
        Database::Close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        home.reset();
    }

    void firstRunAsksForTheLanguage()
    {
        QStringList shown;
        QString head;
        // Prepare() returns only after the dialog has closed, so the lambda fills the captured
        // variables before they are compared.
        OnNextDialog([&](QWidget *dialog) {
            auto *list = dialog->findChild<QListWidget *>();
            for (int i = 0; list && i < list->count(); ++i)
                shown << list->item(i)->text();
            head = dialog->findChild<QLabel *>("head")->text();
            // Rows count from 0, so 2 is the third entry, which is shown in its own script and
            // stored as "Farsi".
            list->setCurrentRow(2);
            OnlyButton(dialog)->click();
        });
        QVERIFY(startup->Prepare());
        // Each language is named in itself; the catalogue's name is what is stored.
        QCOMPARE(shown, QStringList({"العربية", "English", "فارسی", "کوردی"}));
        QCOMPARE(head, QStringLiteral("KAVERLON Language"));
        QCOMPARE(CONFS->plang, QStringLiteral("Farsi"));
        QVERIFY(!CONFS->ltr);
        QVERIFY(QFile::exists(home->path() + "/.local/share/KAVERLON/qo5.db"));

        QSqlQuery q(QSqlDatabase::database());
        q.exec("SELECT val FROM configs WHERE key='plang'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toByteArray(), QByteArray("Farsi"));
    }

    void closingTheLanguageDialogStillStoresTheSelection()
    {
        OnNextDialog([](QWidget *dialog) { dialog->close(); });
        QVERIFY(startup->Prepare());
        // Closing the window counts as accepting the preselected row, which depends on the
        // system's language; the expected value is therefore computed rather than fixed.
        QCOMPARE(CONFS->plang, Startup::DefaultLanguage(QLocale::languageToString(QLocale::system().language())));
    }

    void systemLanguagePreselection_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("preselected");
        QTest::newRow("English") << "English" << "English";
        QTest::newRow("Arabic") << "Arabic" << "Arabic";
        // Qt calls these languages Persian and Kurdish while the catalogues are named Farsi and
        // Kurdi. The names do not match, so English is preselected, as for a language without a
        // catalogue.
        QTest::newRow("Persian") << "Persian" << "English";
        QTest::newRow("Kurdish") << "Kurdish" << "English";
        QTest::newRow("German") << "German" << "English";
        QTest::newRow("empty") << "" << "English";
    }

    void systemLanguagePreselection()
    {
        QFETCH(QString, system);
        QFETCH(QString, preselected);
        QCOMPARE(Startup::DefaultLanguage(system), preselected);
    }

    void storedLanguageSetsDirectionAndCatalogue_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("ltr");
        QTest::addColumn<QString>("retry");
        QTest::addColumn<QString>("direction");
        QTest::newRow("English") << "English" << true << "Retry" << "ltr";
        QTest::newRow("Farsi") << "Farsi" << false << QString::fromUtf8("تلاش دوباره") << "rtl";
        // translate() hands back its source text when it finds no entry. Arabic, in the next row,
        // translates "Retry" but has no entry for "direction", so that word itself comes back and
        // ltr stays false.
        QTest::newRow("Kurdi") << "Kurdi" << false << QString::fromUtf8("هەوڵدانەوە") << "rtl";
        QTest::newRow("Arabic, no direction entry")
            << "Arabic" << false << QString::fromUtf8("إعادة المحاولة") << "direction";
        // An unknown name is kept in plang as stored; both texts come back as their keys.
        QTest::newRow("unknown catalogue") << "Klingon" << false << "Retry" << "direction";
    }

    void storedLanguageSetsDirectionAndCatalogue()
    {
        QFETCH(QString, language);
        QFETCH(bool, ltr);
        QFETCH(QString, retry);
        QFETCH(QString, direction);
        PreviousRun(language);
        QVERIFY(startup->Prepare());
        QCOMPARE(CONFS->plang, language);
        QCOMPARE(CONFS->ltr, ltr);
        QCOMPARE(QCoreApplication::translate("MError", "Retry"), retry);
        QCOMPARE(QCoreApplication::translate(nullptr, "direction"), direction);
    }

    void englishCarriesTextsAndLeavesTheRestartKeys()
    {
        PreviousRun("English");
        QVERIFY(startup->Prepare());
        // The key and the English text differ here, which proves that the catalogue is loaded.
        // "Later" reads the same with or without an entry.
        QCOMPARE(QCoreApplication::translate("MError", "Support"), QStringLiteral("Package Support"));
        QCOMPARE(QCoreApplication::translate("SSettings", "Later"), QStringLiteral("Later"));
        QCOMPARE(QCoreApplication::translate("SSettings", "Reset Database"),
                 QStringLiteral("Reset Application Database"));
    }

    void identityAndInstallToken()
    {
        PreviousRun("English");
        QVERIFY(startup->Prepare());
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("KAVERLON"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("5.3.1.31"));
        // The v in the address equals the last part of the version, 31.
        QCOMPARE(API, Hosts::apiOrigin + "/?p=2&v=31&u=" + Hosts::publisher);
        QCOMPARE(langs, QStringList({"Arabic", "English", "Farsi", "Kurdi"}));
        QCOMPARE(CONFS->token.size(), 16);
        QVERIFY(qApp->styleSheet().startsWith("Win {background: #000; border: 0px;}"));
        QCOMPARE(QApplication::palette().brush(QPalette::Disabled, QPalette::Light).color().alpha(), 0);
    }

    void unreadableDatabaseShowsTheUntranslatedFailure_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder in its place") << true;
        QTest::newRow("a foreign configs table") << false;
    }

    void unreadableDatabaseShowsTheUntranslatedFailure()
    {
        QFETCH(bool, folder);
        // The earlier run stored Farsi, so a dialog in English shows that nothing of it is still
        // in use.
        PreviousRun("Farsi");
        QVERIFY(QFile::remove(Database::FilePath()));
        if (folder) {
            // A folder at the file's path cannot be opened as a database at all.
            QVERIFY(QDir().mkpath(Database::FilePath()));
        } else {
            QVERIFY(Database::Open());
            // This file opens as a database, but its configs table lacks the columns key and val,
            // so the failure can only show after opening.
            QVERIFY(QSqlQuery(QSqlDatabase::database()).exec("CREATE TABLE configs (a, b)"));
            Database::Close();
        }
        QVERIFY(!startup->Prepare());
        QString button, message;
        OnNextDialog([&](QWidget *dialog) {
            button = OnlyButton(dialog)->text();
            for (QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisible())
                    message = label->text();
            OnlyButton(dialog)->click();
        });
        QCOMPARE(Startup::DbFailure(), 0);
        // No language can be read: the dialog speaks English.
        QCOMPARE(button, QStringLiteral("Close the Program"));
        QCOMPARE(message, QStringLiteral("<div>The program database could not be opened.</div>"));
        // A failed Prepare() leaves no settings object behind.
        QVERIFY(CONFS == nullptr);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
