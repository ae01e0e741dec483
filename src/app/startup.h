#pragma once

#include <QDateTime>
#include <QString>
#include <QTranslator>

class QApplication;

// The steps that run once, on the main thread, before the main window exists. main() calls
// Policies() before it creates the application object, then Prepare(); the object keeps the
// installed translator alive for the life of the process.
class Startup
{
public:
    // The desktop entry's name without ".desktop"; it also names the icon and the metainfo.
    static const char *const kDesktopId;

    // Thread priority and high-DPI policy; must run before the application object exists.
    static void Policies();

    // Fonts, identity, palette, style sheet, database, configuration, language and translator.
    // False when the database cannot be opened (nothing after it has run).
    bool Prepare(const QDateTime &now = QDateTime::currentDateTime());

    // The "DbErr." dialog, in English whatever the stored language; returns its result for
    // main() to exit with.
    static int DbFailure();

    // The language preselected in the first-run dialog for the system language's English name.
    static QString DefaultLanguage(const QString &systemLanguage);

    // Fonts, identity, palette and style sheet.
    static void Appearance();
    // The application's name and version; the name also names the per-user data folder.
    static void Identity();
    // The first-run language dialog; stores the choice.
    static void AskLanguage();
    // Tells that the previous generation's courses could not be copied and wait for next time.
    static void OldCoursesKept();
    // Loads the stored language's catalogue and sets the direction flag.
    void InstallTranslator();

private:
    QTranslator translator;
};
