/*
 * Passes an address to Qt's desktop service and, when that reports failure, shows a dialog with
 * the address and a button to copy it.
 */
#include "ui/browser.h"

#include "ui/wdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

bool Browser::Open(const QUrl &url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    Refused(url);
    return false;
}

void Browser::Refused(const QUrl &url)
{
    // Copied as text, because the button may be pressed after the caller's url is gone.
    const QString address = url.toString();
    (new WDialog(QApplication::activeWindow()))
        ->Button(QCoreApplication::translate("Browser", "Close"), nullptr)
        ->Button(QCoreApplication::translate("Browser", "Copy Link"),
                 [address] { QGuiApplication::clipboard()->setText(address); })
        ->Message(QCoreApplication::translate("Browser", "No Browser.") + QStringLiteral("<br>") +
                      address.toHtmlEscaped(),
                  true);
}
