// The Storage pane's figures from documents and the files they name, and deleting a segment's
// files from it while one of its items plays.
#include "listhome.h"

#include "base/courselibrary.h"
#include "base/resources.h"
#include "ui/wdialog.h"
#include "engine/mediaitem.h"
#include "downloads/filesize.h"
#include "library/sstorage.h"
#include "library/storagefigures.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");

QString Id(int n) { return QStringLiteral("00112233445566778899aa%1").arg(n, 2, 16, QLatin1Char('0')); }

QJsonObject Media(int n, double size, double low = 0)
{
    return {{"type", "vid"}, {"_id", Id(n)}, {"name", QStringLiteral("Clip %1").arg(n)}, {"stat", 1},
            {"cdn", QJsonArray{1, 1}}, {"size", QJsonArray{size, low}}};
}

QJsonObject Segment(int n) { return {{"type", "seg"}, {"_id", Id(n)}, {"name", QStringLiteral("Part %1").arg(n)}, {"stat", 1}}; }

// Clip 1 above the segments; Part 20 holds clips 2 (not on disk), 3 (400 of 1000 on disk), 4 (on
// disk), 6 (size 0, 200 bytes on disk) and 7 (50 bytes of its 2000 and its 300-byte low variant);
// Part 21 holds clip 10.
QJsonArray Document()
{
    return {Media(1, 100), Segment(20), Media(2, 1000), Media(3, 1000), Media(4, 1000), Media(6, 0),
            Media(7, 2000, 300), Segment(21), Media(10, 5000)};
}

QString Path(const QDir &folder, int n, bool low = false)
{
    return folder.filePath(MediaItem::FileName(QByteArray::fromHex(Id(n).toLatin1()), low));
}

void Write(const QString &path, int bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}
}

class TestStorage : public QObject
{
    Q_OBJECT

    ListHome place;

private slots:
    void initTestCase() { InitResources(); }
    void init()
    {
        QVERIFY(place.Open(kLid, kCid));
        const QDir folder = place.Folder();
        Write(Path(folder, 3), 400);
        Write(Path(folder, 4), 1000);
        Write(Path(folder, 6), 200);
        Write(Path(folder, 7), 50);
        Write(Path(folder, 7, true), 300);
    }
    void cleanup()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<WDialog *>(widget))
                delete widget;
        place.Close();
    }

    void figuresFromTheDocumentAndTheNamedFiles()
    {
        Write(place.Folder().filePath("stray.qiro"), 9999); // not named by the document: not counted
        const StorageFigures::Node course = StorageFigures::Course("C", place.Folder(), Document(), false);
        QCOMPARE(course.onDisk, qint64(400 + 1000 + 200 + 50 + 300));
        // Clip 1, 2, the rest of 3, none of 6 (its size is unknown), the rest of 7, clip 10.
        QCOMPARE(course.toFetch, qint64(100 + 1000 + 600 + 1950 + 5000));
        QCOMPARE(course.children.size(), 3);
        QCOMPARE(course.children[0].name, QString("Clip 1"));
        QCOMPARE(course.children[1].name, QString("Part 20"));
        QCOMPARE(course.children[1].children.size(), 5);
        QCOMPARE(course.children[1].files.size(), 5);
        QCOMPARE(course.children[2].toFetch, qint64(5000));
        // With the low variants preferred, clip 7 is whole.
        QCOMPARE(StorageFigures::Course("C", place.Folder(), Document(), true).toFetch, qint64(100 + 1000 + 600 + 5000));
        QList<StorageFigures::Node> courses{{"small", {}, 10, 0, {}, {}, {}}, course, {"none", {}, 0, 0, {}, {}, {}}};
        StorageFigures::Sort(courses);
        QCOMPARE(courses[0].name, QString("C"));
        QCOMPARE(courses[1].name, QString("small"));
    }

    // Deleting a segment's files keeps the playing item's and updates the figures at once.
    void deletingASegmentKeepsThePlayingItem()
    {
        QSqlQuery update;
        update.prepare("UPDATE courses SET data = ?, info = ? WHERE lid = ?");
        update.addBindValue(QJsonDocument(Document()).toJson());
        update.addBindValue(QString("{\"name\":\"Course one\"}"));
        update.addBindValue(kLid);
        QVERIFY(update.exec());
        SStorage pane;
        int without = 0;
        pane.withoutDownloads = [&without](const std::function<void()> &change) {
            ++without;
            change();
        };
        pane.playing = QByteArray::fromHex(Id(4).toLatin1());
        pane.Fill();
        QCOMPARE(pane.tree->topLevelItemCount(), 1);
        QTreeWidgetItem *course = pane.tree->topLevelItem(0);
        QCOMPARE(course->text(0), QString("Course one"));
        QCOMPARE(course->text(1), FileSize::Text(1950));
        QVERIFY(pane.free->text().startsWith("Free on "));
        QCOMPARE(course->childCount(), 0);
        course->setExpanded(true);
        QCOMPARE(course->childCount(), 3);
        pane.tree->setCurrentItem(course->child(1));
        pane.tree->setFocus();
        QTest::keyClick(pane.tree, Qt::Key_Delete);
        WDialog *ask = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<WDialog *>(widget); dialog && dialog->isVisible())
                ask = dialog;
        QVERIFY(ask);
        for (QPushButton *button : ask->findChildren<QPushButton *>())
            if (button->text() == "Delete Files")
                button->click();
        QCOMPARE(without, 1);
        const QDir folder = place.Folder();
        QVERIFY(!QFile::exists(Path(folder, 3)) && !QFile::exists(Path(folder, 7, true)));
        QVERIFY(QFile::exists(Path(folder, 4)));
        QCOMPARE(pane.tree->topLevelItem(0)->text(1), QString("1.0 kB"));
    }

    // Opened from a course's menu, the pane selects that course: its row is the current one,
    // expanded and in sight, even far down a long list.
    void courseFromItsMenuIsSelected()
    {
        QSqlQuery add;
        add.prepare("INSERT INTO courses (lid, cid, info, data, path, last) VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < 40; ++i) {
            const QByteArray key(12, char(i + 1));
            for (const QVariant &value : {QVariant(key), QVariant(key), QVariant(QString("{\"name\":\"Course %1\"}").arg(i)),
                                          QVariant(QJsonDocument(Document()).toJson()),
                                          QVariant(place.Folder().filePath(QString::number(i))), QVariant(i + 1)})
                add.addBindValue(value);
            QVERIFY(add.exec());
        }
        SStorage pane;
        pane.resize(400, 600);
        pane.show();
        pane.Fill();
        QCOMPARE(pane.tree->topLevelItemCount(), 41);
        // Nothing on disk anywhere: the rows go by when their course was opened, and the one
        // opened longest ago before the home's course (opened at 0) is the last but one.
        const QByteArray last(12, char(1));
        pane.Select(last, last);
        QTreeWidgetItem *row = pane.tree->currentItem();
        QVERIFY(row);
        QCOMPARE(row->text(0), QString("Course 0"));
        QCOMPARE(pane.tree->indexOfTopLevelItem(row), 39);
        QVERIFY(row->isExpanded());
        QCOMPARE(row->childCount(), 3);
        QVERIFY(pane.tree->viewport()->rect().contains(pane.tree->visualItemRect(row)));
    }
};

QTEST_MAIN(TestStorage)
#include "test_storage.moc"
