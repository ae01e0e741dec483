// The player as main() runs it, restarting itself once through the settings' language change:
// its first life chooses another language and clicks Restart; each life writes its process id to
// a file of the home folder (life1, then life2) and the second runs until it is stopped.
#include "app/instance.h"
#include "app/startup.h"
#include "app/win.h"
#include "base/relaunch.h"
#include "library/wside.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

static void ClickRestart(Win &win)
{
    win.side->Setting();
    for (QComboBox *box : win.findChildren<QComboBox *>())
        if (box->isVisible() && box->findData(QStringLiteral("Farsi")) >= 0)
            box->setCurrentIndex(box->findData(QStringLiteral("Farsi")));
    const QString restart = QCoreApplication::translate("SSettings", "Restart");
    for (QWidget *widget : QApplication::topLevelWidgets())
        for (QPushButton *button : widget->findChildren<QPushButton *>())
            if (button->text() == restart && button->isVisible()) {
                button->click();
                return;
            }
}

static int Run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Instance instance;
    if (instance.Claim(QString()) != Instance::First)
        return 1;
    Startup startup;
    if (!startup.Prepare())
        return 2;
    Win win;
    const bool first = !QFile::exists(QDir::home().filePath(QStringLiteral("life1")));
    QFile life(QDir::home().filePath(first ? QStringLiteral("life1") : QStringLiteral("life2")));
    if (life.open(QIODevice::WriteOnly))
        life.write(QByteArray::number(QCoreApplication::applicationPid()));
    life.close();
    if (first)
        QTimer::singleShot(0, &win, [&win] { ClickRestart(win); });
    return app.exec();
}

int main(int argc, char *argv[])
{
    Startup::Policies();
    const int code = Run(argc, argv);
    if (Relaunch::Requested())
        Relaunch::Exec();
    return code;
}
