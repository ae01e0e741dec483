#pragma once

#include "app/startup.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

class Win;
class WMedia;

// Builds the real window in a throw-away home folder, puts it into named states and saves one
// PNG per state into a folder, so that the look can be reviewed without clicking through.
class Shots
{
    friend class LibraryShots;

public:
    explicit Shots(const QString &outDir);
    ~Shots();

    // Runs every state; returns the number of pictures that could not be saved.
    int Run();

private:
    void LanguageDialog();
    void Idle();
    void Loading();
    // A video with its foot bar: the title and up to three chapters at 0, 140 and 390 s.
    void Playing(const QString &name, const QString &title, const QStringList &chapters);
    void Narrow();
    void Errors();
    // The message of a link that nothing on the machine can open.
    void NoBrowser(const QString &prefix);
    void RightToLeft();
    void NewWindow();
    void Save(const QString &name, QWidget *widget);

    QDir out;
    QTemporaryDir home;
    Startup startup;
    QTranslator translator; // the right-to-left language, installed over start-up's
    std::unique_ptr<Win> win;
    std::unique_ptr<WMedia> item;
    int number = 0;
    int failures = 0;
};
