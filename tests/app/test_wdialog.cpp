/*
 * Drives the dialog from outside, through its child widgets, its window state and mouse events.
 * Each test chains Button calls and ends with Message, whose second argument decides whether the
 * dialog is shown at once. Where a dialog is expected to delete itself, it is made on the heap and
 * watched through a QPointer. Tests that read positions on the screen first wait until the window
 * is exposed.
 */
#include "ui/wdialog.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

class TestWDialog : public QObject
{
    Q_OBJECT
private slots:
    void buttonClosesDeletesThenActs()
    {
        int acted = 0;
        auto *dialog = new WDialog(nullptr);
        QPointer<WDialog> guard(dialog);
        // Starts as true, so the check below fails unless the action ran and found the dialog
        // hidden or gone.
        bool visibleWhenActing = true;
        dialog->Button("Later", nullptr)->Button("Go", [&] {
            ++acted;
            visibleWhenActing = guard && guard->isVisible();
        })->Message("Sure?", true);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->windowModality() == Qt::ApplicationModal);
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!dialog->findChild<QLabel *>("head")->isVisible());
        // Siblings are listed in the order they were added, so last() is "Go", the button with an
        // action.
        dialog->findChildren<QPushButton *>().last()->click();
        QCOMPARE(acted, 1);
        QVERIFY(!visibleWhenActing);
        // The deletion may be deferred to the event loop, which QTRY_VERIFY keeps running while it
        // waits.
        QTRY_VERIFY(guard.isNull());
    }

    void buttonWithoutActionOnlyCloses()
    {
        auto *dialog = new WDialog(nullptr);
        QPointer<WDialog> guard(dialog);
        dialog->Button("Close", nullptr)->Message("Note", true);
        dialog->findChild<QPushButton *>()->click();
        QTRY_VERIFY(guard.isNull());
    }

    void messageIsRichTextAndSizesTheDialog()
    {
        WDialog dialog(nullptr);
        dialog.Button("OK", nullptr)->Message("<b>bold</b> text", false);
        QLabel *label = nullptr;
        // The dialog also holds a label named "head"; the message is the one with another name.
        for (QLabel *l : dialog.findChildren<QLabel *>())
            if (l->objectName() != "head")
                label = l;
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("<div><b>bold</b> text</div>"));
        QVERIFY(label->wordWrap());
        QVERIFY(label->minimumHeight() >= 80);
        QCOMPARE(dialog.minimumWidth(), 330);
        QVERIFY(dialog.height() >= label->height() + 40);
        QVERIFY(!dialog.isVisible());
    }

    void longMessageFitsItsText_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("shown at once") << true;
        QTest::newRow("run modally later") << false;
    }

    void longMessageFitsItsText()
    {
        QFETCH(bool, open);
        WDialog dialog(nullptr);
        const QString text = QString("A long sentence that wraps over several lines. ").repeated(12);
        dialog.Button("OK", nullptr)->Message(text, open);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLabel *label = dialog.findChildren<QLabel *>().last();
        // heightForWidth is what the wrapped text needs at the width the label really got; with
        // less height, lines would be cut off.
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        QVERIFY(dialog.width() < 1000);
    }

    void centredOnTheParentWindow()
    {
        QWidget window;
        window.setGeometry(200, 150, 900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The parent handed over is a small widget in the window's corner, so centring on it
        // instead of on its window would miss by hundreds of pixels.
        QWidget *inner = new QWidget(&window);
        inner->setGeometry(10, 10, 50, 50);
        auto *dialog = new WDialog(inner);
        dialog->Button("OK", nullptr)->Message("centred", true);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QPoint offset = dialog->frameGeometry().center() - window.frameGeometry().center();
        // Both axes count together: an offset of (1, 1) passes, (2, 1) does not.
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
        delete dialog;
    }

    void dragsWithTheLeftButton()
    {
        WDialog dialog(nullptr);
        dialog.Button("OK", nullptr)->Message("drag me", true);
        dialog.move(100, 100);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint start = dialog.pos();
        const QPoint local(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, local, dialog.mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
        QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 15), dialog.mapToGlobal(local) + QPoint(30, 15),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
        QCOMPARE(dialog.pos(), start + QPoint(30, 15));
        // No button is held in this move, so the window must stay although the pointer is further
        // away.
        QMouseEvent hover(QEvent::MouseMove, local, dialog.mapToGlobal(local) + QPoint(60, 60), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &hover);
        QCOMPARE(dialog.pos(), start + QPoint(30, 15));
    }
};

QTEST_MAIN(TestWDialog)
#include "test_wdialog.moc"
