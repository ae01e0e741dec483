#include "smallvolume.h"

#include "base/notesmarkdown.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Notes exported to a full disk: the export fails with a reason, and a file already at the path
// keeps what it held.
class TestNotesFullDisk : public QObject
{
    Q_OBJECT

    static QByteArray Contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        if (!unmounted.isEmpty())
            QSKIP(qPrintable("needs a small volume of its own: " + unmounted));
    }

    void exportToAFullDisk_data()
    {
        QTest::addColumn<QByteArray>("before"); // what the path held; empty: nothing
        QTest::newRow("an earlier export replaced") << QByteArray("# Course\n\n## One\n\n- [00:05] kept\n");
        QTest::newRow("a new name") << QByteArray();
    }

    void exportToAFullDisk()
    {
        QFETCH(QByteArray, before);
        QTemporaryDir dir; // on the small volume
        QVERIFY(dir.path().startsWith(QString::fromLocal8Bit(volume)));
        const QString path = dir.filePath("old.md");
        if (!before.isEmpty()) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
        }
        Filler full;
        QString error;
        QVERIFY(!NotesMarkdown::Write(path, "# Course\n" + QString(200000, 'x'), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QFile::exists(path), !before.isEmpty());
        QCOMPARE(Contents(path), before);
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), before.isEmpty() ? 0 : 1);
    }
};

int main(int argc, char **argv)
{
    unmounted = MountSmallVolume();
    QCoreApplication app(argc, argv);
    TestNotesFullDisk test;
    const int failed = QTest::qExec(&test, argc, argv);
    UnmountSmallVolume();
    return failed;
}

#include "test_notes_full_disk.moc"
