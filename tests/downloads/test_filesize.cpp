// A size as the interface shows it: what a document's size is believed to be, and a size that keeps
// its number before its unit inside a right-to-left sentence.
#include "base/configs.h"
#include "downloads/filesize.h"

#include <QTextLayout>
#include <QtTest>

class TestFileSize : public QObject
{
    Q_OBJECT

    Configs configs;

private slots:
    void cleanup() { CONFS = nullptr; }

    void sizesToBelieve_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("state"); // with 1,000 bytes on disk
        QTest::newRow("zero") << qint64(0) << false << "Size unknown, 1.0 kB on disk";
        QTest::newRow("negative") << qint64(-4000000) << false << "Size unknown, 1.0 kB on disk";
        QTest::newRow("a petabyte") << qint64(1e15) << false << "Size unknown, 1.0 kB on disk";
        QTest::newRow("a byte") << qint64(1) << true << "1 bytes, on disk";
        QTest::newRow("4 MB") << qint64(4000000) << true << "4.0 MB, 1.0 kB of it on disk";
    }
    void sizesToBelieve()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, known);
        QFETCH(QString, state);
        QCOMPARE(FileSize::Known(bytes), known);
        QCOMPARE(FileSize::State(bytes, 1000), state);
    }

    // Laid out right to left, as a Farsi sentence is, the number stays left of its unit.
    void numberBeforeItsUnitInARightToLeftSentence()
    {
        CONFS = &configs;
        for (const bool ltr : {true, false}) {
            configs.ltr = ltr;
            const QString size = FileSize::Text(4000000);
            QCOMPARE(size.contains(QChar(0x2066)), !ltr);
            const QString sentence = QString::fromUtf8("حجم ") + size + QString::fromUtf8(" است");
            QTextLayout layout(sentence);
            QTextOption option;
            option.setTextDirection(Qt::RightToLeft);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(1000);
            layout.endLayout();
            const int number = sentence.indexOf('4');
            const int unit = sentence.indexOf('M');
            if (!ltr)
                QVERIFY2(line.cursorToX(number) < line.cursorToX(unit), "the unit reads before the number");
        }
    }
};

QTEST_MAIN(TestFileSize)
#include "test_filesize.moc"
