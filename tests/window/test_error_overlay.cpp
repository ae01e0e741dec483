/*
 * Checks which message, icon, action buttons and help link the error overlay derives from a code,
 * a number and a detail. One MError and one UrlCatcher are shared by the tests, so the overlay
 * carries state from one Show to the next, and tests that depend on this first set it with a Show
 * of their own. In the table test the data row holds the expected outcome and Shown folds the
 * visible buttons into bits. A click on the help button sends its address through QDesktopServices
 * to the catcher instead of a browser.
 */
#include "appboot.h"
#include "urlcatcher.h"

#include "base/hosts.h"
#include "player/merror.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

class TestErrorOverlay : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<MError> error;
    UrlCatcher catcher;

    // The action buttons shown, by bit.
    int Shown() const
    {
        // The bits are combined into one number, so a single comparison finds a missing button as
        // well as one too many; retry and redownload together equal RETRY | REDOWNLOAD.
        int bits = 0;
        const std::pair<QPushButton *, int> buttons[] = {
            {error->support, MError::SUPPORT},     {error->retry, MError::RETRY},
            {error->redownload, MError::REDOWNLOAD}, {error->exam, MError::EXAM},
            {error->courseRetry, MError::COURSE}};
        // isVisibleTo asks whether the button would show if the overlay did, so the answer does
        // not depend on the overlay being on screen.
        for (const auto &button : buttons)
            if (button.first->isVisibleTo(error.get()))
                bits |= button.second;
        return bits;
    }

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        // From here on https addresses go to the catcher, until cleanupTestCase removes the
        // handler.
        QDesktopServices::setUrlHandler("https", &catcher, "Open");
        error = std::make_unique<MError>();
        error->resize(640, 360);
    }

    void cleanupTestCase()
    {
        // The reverse of the set-up: the handler goes while the catcher still exists, and the
        // overlay goes before the application parts it was built on.
        QDesktopServices::unsetUrlHandler("https");
        error.reset();
        boot.reset();
    }

    void table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("foot");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("help"); // caption; empty: no help button
        QTest::addColumn<QString>("path"); // help address after the host

        // The column is declared as int and QTest insists on the exact type of a value, so button
        // flags are converted to int before they are streamed.
        const int retry = MError::RETRY;
        QTest::newRow("1 new version")
            << 1 << 0 << "" << "A new version of the program is available." << true << 0
            << "Download New Version" << "/player/help/../#p2";
        // The number is used twice: 99 appears in the message and again in the help anchor, net99.
        QTest::newRow("3 network")
            << 3 << 99 << ""
            << "Network error 99 occurred while connecting to the server." << true << 0
            << "Network Error Help" << "/player/help/errors#net99";
        QTest::newRow("4 audio") << 4 << 2 << "" << "Error 2 occurred while playing the sound." << true << 0
                                 << "Error Help" << "/player/help/settings#aud-err";
        // Here the detail is the exam's name and is set inside the message; the way out is the
        // exam button, so there is no help link.
        QTest::newRow("5 exam")
            << 5 << 0 << "Entry check" << "Pass the exam “Entry check” first: it unlocks this part of the course."
            << true << int(MError::EXAM) << "" << "";
        QTest::newRow("11 open") << 11 << 5 << "" << "Error 5 occurred while opening the file."
                                 << true << retry << "Error Help" << "/player/help/errors#fopen";
        QTest::newRow("12 read") << 12 << 5 << "" << "Error 5 occurred while reading the file."
                                 << true << retry << "Error Help" << "/player/help/errors#fread";
        QTest::newRow("13 write") << 13 << 4 << "" << "Error 4 occurred while writing the file."
                                  << true << retry << "Error Help"
                                  << "/player/help/errors#fwrite";
        // The number is the space needed in megabytes and the detail names the drive; both end up
        // in the sentence.
        QTest::newRow("14 space") << 14 << 120 << "Data"
                                  << "Free up at least 120 MB of space on drive Data." << true
                                  << retry << "Error Help" << "/player/help/errors#fspace";
        QTest::newRow("15 parse")
            << 15 << 0 << ""
            << "An error occurred while processing the file. If it happens again, delete the "
               "file and download it again."
            << true << int(MError::RETRY | MError::REDOWNLOAD) << "Error Help"
            << "/player/help/errors#fparse";
        // Shares the net99 anchor with code 3 but offers the course's own retry button.
        QTest::newRow("18 update")
            << 18 << 99 << ""
            << "Network error 99 occurred while updating the course. You can still use it "
               "offline, but its contents may be out of date."
            << true << int(MError::COURSE) << "Network Error Help" << "/player/help/errors#net99";
        QTest::newRow("550 required")
            << 550 << 0 << ""
            << "This version of the program is no longer supported. Please download and install "
               "the new version."
            << true << 0 << "Download New Version" << "/player/help/../#p2";
        QTest::newRow("580 unknown")
            << 580 << 0 << ""
            << "This file has not been uploaded yet, or the publisher has removed it from the server." << false
            << 0 << "" << "";
        QTest::newRow("581 newer app")
            << 581 << 0 << "" << "This file requires a newer version of the app to be played."
            << true << 0 << "Download New Version" << "/player/help/../#p2";
        QTest::newRow("582 incomplete") << 582 << 0 << ""
                                        << "This file is not completely uploaded yet." << false
                                        << 0 << "" << "";
        QTest::newRow("583 expired")
            << 583 << 0 << ""
            << "Downloads are limited for this account. Contact support for more information."
            << true << int(MError::SUPPORT) << "" << "";
        QTest::newRow("584 limited")
            << 584 << 0 << ""
            << "This item cannot be opened: its prerequisite exam may not be passed or an "
               "instalment may be unpaid. Contact support for more information."
            << true << int(MError::SUPPORT) << "" << "";
        // A code without a message of its own shows code and number, 9-0; the next row shows that
        // a detail, when given, replaces this text entirely.
        QTest::newRow("9 unknown") << 9 << 0 << "" << "Unknown error 9-0 occurred." << false << 0
                                   << "" << "";
        QTest::newRow("9 with detail") << 9 << 0 << "Disk ejected" << "Disk ejected" << false
                                       << 0 << "" << "";
        // The number is negative and its own minus sign makes the dash in 600-5; a separator as in
        // 9-0 would give two dashes.
        QTest::newRow("600 ffmpeg") << 600 << -5 << ""
                                    << "Error 600-5 occurred while playing the file." << true
                                    << int(MError::REDOWNLOAD | MError::RETRY) << "" << "";
    }

    void table()
    {
        QFETCH(int, code);
        QFETCH(int, number);
        QFETCH(QString, detail);
        QFETCH(QString, message);
        QFETCH(bool, foot);
        QFETCH(int, buttons);
        QFETCH(QString, help);
        QFETCH(QString, path);
        // Code 11 leaves a retry button, a help button and an anchor behind, so a row that forgets
        // to reset one of them fails.
        error->Show(11, 1, ""); // a previous message with other buttons and anchor
        error->Show(code, number, detail);
        QVERIFY(error->isVisibleTo(nullptr) || !error->isHidden());
        QCOMPARE(error->message->text(), message);
        QCOMPARE(error->foot->isVisibleTo(error.get()), foot);
        QCOMPARE(Shown(), buttons);
        QCOMPARE(error->help->isVisibleTo(error.get()), !help.isEmpty());
        // Code 1 has the yellow icon, code 5 the lock and the rest the red one, including 550 and
        // 581, which also offer a new version. Equal cache keys mean the very same pixmap, not
        // just equal pixels.
        const QPixmap expected = code == 1 ? error->yellow : code == 5 ? error->lock : error->red;
        QCOMPARE(error->icon->pixmap(Qt::ReturnByValue).cacheKey(), expected.cacheKey());
        if (help.isEmpty())
            return;
        QCOMPARE(error->help->text(), help);
        // The catcher is shared by the rows, so addresses left by an earlier row have to go before
        // the count of one means anything.
        catcher.opened.clear();
        QTest::mouseClick(error->help, Qt::LeftButton);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.first().host(), Hosts::helpHost);
        // With scheme and host taken off, path and anchor remain. The ".." of some rows stays as
        // written, because toString is not asked to normalise the path.
        QCOMPARE(catcher.opened.first().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority),
                 path);
    }

    void codeZeroHides()
    {
        // A real error is shown first, so that hiding is a change and not merely the state the
        // overlay began in.
        error->Show(12, 5, "");
        QVERIFY(!error->isHidden());
        error->Show(0, 0, "");
        QVERIFY(error->isHidden());
    }

    void longestMessageIsNotCut()
    {
        // Code 584 has the longest message of the table and has to wrap inside the overlay.
        error->Show(584, 0, "");
        QVERIFY(QTest::qWaitForWindowExposed(error.get()));
        QLabel *message = error->message;
        // The layout may settle after the window is exposed, so the check is repeated until the
        // label is as high as its wrapped text needs at its present width.
        QTRY_VERIFY2(message->height() >= message->heightForWidth(message->width()),
                     qPrintable(QString("%1 < %2").arg(message->height())
                                    .arg(message->heightForWidth(message->width()))));
    }

    void directRowKeepsAnchor()
    {
        error->Show(11, 1, "");
        error->Show(5, 0, "");
        // Code 5 has no help link and leaves the anchor of code 11 alone, while the buttons do
        // change: retry goes and exam appears.
        QCOMPARE(error->anchor, QString("errors#fopen"));
        QVERIFY(error->retry->isHidden());
        QVERIFY(!error->exam->isHidden());
    }
};

QTEST_MAIN(TestErrorOverlay)
#include "test_error_overlay.moc"
