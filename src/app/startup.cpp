/*
 * Brings the process to the point where the window can be built: look, database, settings and
 * language. Prepare runs these steps in an order where later ones need earlier ones, and returns
 * false when the database or its tables cannot be had. DbFailure serves that case and needs
 * neither settings nor an installed translator. Policies stands apart, since its scaling choices
 * belong before the application object.
 */
#include "app/startup.h"

#include "base/configs.h"
#include "base/database.h"
#include "base/globals.h"
#include "base/resources.h"
#include "ui/stylesheet.h"
#include "ui/wdialog.h"
#include "buildconfig.h"
#include "library/rowaccessible.h"
#include "review/reviewcards.h"
#include "review/studylog.h"
#include "widgets/controlkeys.h"
#include "widgets/focusframe.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QListWidget>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QThread>

// Identity of the application; the name also names the per-user data folder.
static const char *const kAppName = "KAVERLON";
const char *const Startup::kDesktopId = "org.kaverlon.Player";
// Language preselected when the system language is not one of ours.
static const char *const kFallbackLanguage = "English";
// Keys of the dialog shown when the database cannot be opened.
static const char *const kDbErrKey = QT_TRANSLATE_NOOP("Startup", "DbErr.");
static const char *const kCloseKey = QT_TRANSLATE_NOOP("Startup", "Close APP");

void Startup::Policies()
{
    QThread::currentThread()->setPriority(QThread::TimeCriticalPriority);
    // Qt takes this attribute and the rounding policy into account only when they are set before
    // the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // Whole factors only: a screen scale of 1.25 becomes 1 and 1.5 becomes 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void Startup::Identity()
{
    QCoreApplication::setApplicationName(kAppName);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
}

void Startup::Appearance()
{
    // The fonts and the icon below are read from ":/" paths, so the resources must be registered
    // first.
    InitResources();
    for (const char *font : {":/font/fn.ttf", ":/font/fb.ttf", ":/font/ft.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    Identity();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/skin/icon")));
    QPalette palette = QApplication::palette();
    // Some Qt styles draw disabled text a second time in the Light colour as an etched shadow;
    // transparent leaves only the text.
    palette.setBrush(QPalette::Disabled, QPalette::Light, QBrush(Qt::transparent, Qt::SolidPattern));
    QApplication::setPalette(palette);
    qApp->setStyleSheet(AppStyleSheet());
    FocusFrame::Install();
    ControlKeys::Install();
    RowAccessible::Install();
}

bool Startup::Prepare(const QDateTime &now)
{
    BuildApi();
    // Comes before the database is opened, because it sets the application name that the per-user
    // data folder is called after.
    Appearance();
    if (!Database::Open())
        return false;
    const Database::Prepared prepared = Database::Prepare(now);
    // Evaluation stops at the first failure, so no table is created in an unusable database, and
    // CONFS is not made when this returns false.
    if (prepared == Database::Unusable || !ReviewCards::CreateTables() || !StudyLog::CreateTable())
        return false;
    CONFS = new Configs;
    CONFS->Load();
    CONFS->EnsureToken();
    // An empty plang means no language is kept yet. It has to be settled before InstallTranslator,
    // which builds its file name from it.
    if (CONFS->plang.isEmpty())
        AskLanguage();
    InstallTranslator();
    // Waits for the translator, so that the notice appears in the chosen language.
    if (prepared == Database::OldKept)
        OldCoursesKept();
    return true;
}

void Startup::OldCoursesKept()
{
    auto *dialog = new WDialog(nullptr);
    dialog->Button(QCoreApplication::translate("Startup", "OK"), nullptr)
        ->Message(QCoreApplication::translate("Startup", "Old DB Kept."), false);
    dialog->exec();
}

int Startup::DbFailure()
{
    // No language is known without the database: the dialog speaks English.
    QTranslator english;
    english.load(QStringLiteral(":/qm/English.qm"));
    // This translator is never installed, so its texts are asked for by hand, under the same
    // "Startup" context that the keys are marked with.
    const auto text = [&english](const char *key) { return english.translate("Startup", key); };
    auto *dialog = new WDialog(nullptr);
    dialog->Button(text(kCloseKey), nullptr)->Message(text(kDbErrKey), false);
    return dialog->exec();
}

QString Startup::DefaultLanguage(const QString &systemLanguage)
{
    return langs.contains(systemLanguage) ? systemLanguage : QString::fromLatin1(kFallbackLanguage);
}

void Startup::AskLanguage()
{
    auto *dialog = new WDialog(nullptr);
    const QString head = QCoreApplication::applicationName() + QStringLiteral(" Language");
    dialog->Head(head);
    auto *list = new QListWidget;
    // A screen reader names the list as the dialog's head does (the languages name themselves).
    list->setAccessibleName(head);
    // Rows follow the order of langs, so a row number is also an index into langs; the
    // preselection and the handler below both rely on this.
    for (const QString &language : langs)
        list->addItem(LanguageName(language));
    // Starts as the default, so closing the dialog without touching the list still gives a
    // language.
    QString chosen = DefaultLanguage(QLocale::languageToString(QLocale::system().language()));
    list->setCurrentRow(langs.indexOf(chosen));
    QObject::connect(list, &QListWidget::currentRowChanged, [&chosen](int row) {
        // Row -1 means that no row is current; the last choice then stands.
        if (row >= 0)
            chosen = langs.at(row);
    });
    dialog->Body(list);
    dialog->Button(QStringLiteral("Select"), [dialog] { dialog->setResult(QDialog::Accepted); });
    // Becomes null if the dialog is deleted during exec, and the delete below then does nothing.
    // Otherwise the dialog goes there, before chosen, which the list's handler holds by reference,
    // leaves scope.
    QPointer<WDialog> open(dialog);
    dialog->exec();
    delete open;
    CONFS->Lang(chosen);
}

void Startup::InstallTranslator()
{
    translator.load(QStringLiteral(":/qm/") + CONFS->plang + QStringLiteral(".qm"));
    QCoreApplication::installTranslator(&translator);
    // The language file states its own writing direction, so this is asked after the translator is
    // installed. Without a translation the key itself comes back and ltr becomes false.
    CONFS->ltr = QCoreApplication::translate(nullptr, "direction") == QLatin1String("ltr");
}
