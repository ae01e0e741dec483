/*
 * Takes over Qt's hand-over of three address schemes and runs the opener program as a child
 * process, whose exit decides whether Browser shows its message.
 */
#include "ui/desktopopener.h"

#include "ui/browser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

QString DesktopOpener::program = QStringLiteral("xdg-open");

void DesktopOpener::Install()
{
    // Static, since Qt keeps the pointer as handler; it calls the slot by its name "Open".
    static DesktopOpener opener;
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opener, "Open");
}

void DesktopOpener::Open(const QUrl &url)
{
    // Without a parent: a browser the opener runs in the foreground outlives the player.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // A failed start never emits finished, while a crash does. Handling just that error here gives
    // one message and one deletion per process.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        Browser::Refused(url);
    });
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     [process, url](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             Browser::Refused(url);
                     });
    process->start();
}
