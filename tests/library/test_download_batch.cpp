// Queuing a segment or a whole course in one action: which files, how many bytes, the reserve of
// free space, and the confirmation that queues them or says why not.
#include "listhome.h"

#include "base/resources.h"
#include "ui/wdialog.h"
#include "downloads/diskroom.h"
#include "downloads/nightsettings.h"
#include "downloads/sdownloads.h"
#include "downloads/wdownload.h"
#include "engine/mediaitem.h"
#include "library/courseindex.h"
#include "library/downloadbatch.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {
// Both ids are raw 12-byte values, decoded from 24 hex digits, and go to the list in that form.
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
constexpr qint64 kGiB = qint64(1) << 30;

// Twenty-two fixed digits plus two for n make 24, so n must stay below 256 to keep the length.
QString Id(int n) { return QStringLiteral("00112233445566778899aa%1").arg(n, 2, 16, QLatin1Char('0')); }

// The sizes are doubles, as JSON numbers are, which allows 1e15. A low size of 0 means there is no
// low variant.
QJsonObject Media(int n, double size, double low = 0)
{
    return {{"type", "vid"}, {"_id", Id(n)}, {"name", QStringLiteral("Clip %1").arg(n)}, {"stat", 1},
            {"cdn", QJsonArray{1, 1}}, {"size", QJsonArray{size, low}}};
}

QJsonObject Entry(const char *type, int n)
{
    return {{"type", type}, {"_id", Id(n)}, {"name", QStringLiteral("Entry %1").arg(n)}, {"stat", 1}};
}

// Clip 1 above the segments; the first segment holds clips 2 (not on disk), 3 (400 of 1000 on
// disk), 4 (on disk), a page, clip 6 (size 0), clip 7 (with a 300-byte low variant) and clip 8
// (a petabyte); the second holds clip 10.
QJsonArray Document()
{
    return {Media(1, 100), Entry("seg", 20), Media(2, 1000), Media(3, 1000), Media(4, 1000), Entry("txt", 5),
            Media(6, 0), Media(7, 2000, 300), Media(8, 1e15), Entry("seg", 21), Media(10, 5000)};
}

// Takes the name from MediaItem::FileName for the full variant, so the batch finds the file under
// the name it looks for. The content is filler; only its length matters.
void Write(const QDir &folder, int n, int bytes)
{
    QFile file(folder.filePath(MediaItem::FileName(QByteArray::fromHex(Id(n).toLatin1()), false)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

// A low-variant file gets an "L" after its name, so a single list comparison covers selection,
// order and variant.
QStringList Names(const DownloadBatch &batch)
{
    QStringList names;
    for (const SDownloads::File &file : batch.files)
        names << file.name + (file.low ? "L" : "");
    return names;
}

// Matches the whole text and returns null if no button has it, which the refusal test uses to show
// that there is nothing to confirm.
QPushButton *Button(WDialog *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Hidden dialogs are skipped, so one that was closed but still exists is not mistaken for the next
// one.
WDialog *Shown()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<WDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Joins the labels' raw text, markup included, which is why an expected string can contain <br>.
QString Text(WDialog *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    return texts.join('\n');
}
}

// Qt Test calls init and cleanup around each test function and each data row, so each of them
// works on its own opening of place.
class TestDownloadBatch : public QObject
{
    Q_OBJECT

    ListHome place;

private slots:
    void initTestCase() { InitResources(); }
    void init() { QVERIFY(place.Open(kLid, kCid)); }
    // Also runs after a failed test, which may have left a dialog open. Dialogs go first, while
    // place is still open. topLevelWidgets returns a list of its own, so deleting widgets does not
    // disturb the loop.
    void cleanup()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<WDialog *>(widget))
                delete widget;
        place.Close();
    }

    // With a setting of 0 the reserve is 5 % of the disk but at most 2 GiB: 1000 GiB would give 50
    // and is capped, 20 GiB gives 1. A setting above 0 replaces this.
    void reserveAndRoom_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("settingGb");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("reserve");
        QTest::addColumn<bool>("fits");
        QTest::newRow("large disk keeps 2 GiB") << 1000 * kGiB << 0 << 3 * kGiB << kGiB / 2 << 2 * kGiB << true;
        QTest::newRow("past the reserve") << 1000 * kGiB << 0 << 3 * kGiB << kGiB + 1 << 2 * kGiB << false;
        // The exact limit still fits: 2 GiB free minus 1 GiB to download leaves 1 GiB, just the
        // reserve. One row up, a single byte too many is refused.
        QTest::newRow("small disk keeps 5 %") << 20 * kGiB << 0 << 2 * kGiB << kGiB << kGiB << true;
        QTest::newRow("setting of 10 GiB") << 1000 * kGiB << 10 << 12 * kGiB << 3 * kGiB << 10 * kGiB << false;
        QTest::newRow("disk already below the reserve") << 1000 * kGiB << 0 << kGiB << qint64(1) << 2 * kGiB
                                                        << false;
    }
    void reserveAndRoom()
    {
        QFETCH(qint64, total);
        QFETCH(int, settingGb);
        QFETCH(qint64, free);
        QFETCH(qint64, bytes);
        QFETCH(qint64, reserve);
        QFETCH(bool, fits);
        QCOMPARE(DiskRoom::Reserve(total, settingGb), reserve);
        QCOMPARE(DiskRoom::Fits(bytes, {free, total, true, {}}, settingGb), fits);
        // The third member of the room is its usable flag. Without it nothing fits, however much
        // space is free.
        QVERIFY(!DiskRoom::Fits(bytes, {free, total, false, {}}, settingGb));
    }

    // A folder that is gone is measured where it would be made again; one that cannot be
    // written is not usable.
    void roomOfGoneAndReadOnlyFolders()
    {
        const QDir folder = place.Folder();
        const DiskRoom::Room gone = DiskRoom::Of(folder.filePath("gone/deeper"));
        QVERIFY(gone.usable && gone.free > 0 && gone.total >= gone.free);
        // Root is not bound by permission bits, so the read-only checks below would fail for it.
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!DiskRoom::Of(folder.path()).usable);
        // The missing folder is judged by its existing parent, which cannot be written now.
        QVERIFY(!DiskRoom::Of(folder.filePath("gone")).usable);
        // Gives back write permission so that the folder can be filled and emptied again.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void batchLeavesOutWhatIsOnDiskAndSizesNotToBelieve()
    {
        const QDir folder = place.Folder();
        Write(folder, 3, 400);
        Write(folder, 4, 1000);
        const CourseIndex index = CourseIndex::Read(Document(), {});
        const CourseIndex::Segment &first = index.segments.at(0);
        // The end of the range is exclusive, as the whole-course call with items.size() shows. The
        // last argument prefers the low variant where there is one, so only clip 7 changes.
        const DownloadBatch segment = DownloadBatch::Of(index, first.first, first.end, folder, true);
        QCOMPARE(Names(segment), (QStringList{"Clip 2", "Clip 3", "Clip 7L"}));
        // Clip 3 counts with the 600 bytes still to fetch, not its full 1000, and clip 7 with its
        // low 300.
        QCOMPARE(segment.bytes, qint64(1000 + 600 + 300));
        // Clips 6 and 8, of size 0 and 1e15, are counted as unknown. The page is not media and is
        // not counted.
        QCOMPARE(segment.unknown, 2);
        const DownloadBatch course = DownloadBatch::Of(index, 0, index.items.size(), folder, false);
        QCOMPARE(Names(course), (QStringList{"Clip 1", "Clip 2", "Clip 3", "Clip 7", "Clip 10"}));
        QCOMPARE(course.bytes, qint64(100 + 1000 + 600 + 2000 + 5000));
    }

    // The confirmation gives the bytes and the free space and queues the files; a reserve larger
    // than the disk refuses with the reason and queues nothing.
    void confirmationQueuesOrRefuses()
    {
        SDownloads list;
        const CourseIndex index = CourseIndex::Read(Document(), {});
        // Nothing is on disk in this test, so clips 3 and 4 count in full: 100 + 1000 + 1000 +
        // 1000 + 2000 + 5000 is 10100 bytes, shown as 10.1 kB.
        const DownloadBatch batch = DownloadBatch::Of(index, 0, index.items.size(), place.Folder(), false);
        QWidget parent;
        list.settings->SetReserveGb(1024);
        // Ask returns while its dialog is still open, so the test can look the dialog up and press
        // its buttons.
        batch.Ask(&parent, &list, kLid, kCid);
        WDialog *refusal = Shown();
        QVERIFY(refusal);
        QVERIFY2(Text(refusal).contains("Not enough free space: 10.1 kB to download would leave less than"),
                 qPrintable(Text(refusal)));
        QVERIFY(!Button(refusal, "Download"));
        Button(refusal, "OK")->click();
        QCOMPARE(list.Rows().size(), 0);

        // Back to the computed reserve, so the same batch is now accepted if the real disk has
        // room.
        list.settings->SetReserveGb(0);
        batch.Ask(&parent, &list, kLid, kCid);
        WDialog *ask = Shown();
        QVERIFY(ask);
        QVERIFY2(Text(ask).contains("Files to download: 6, 10.1 kB in all.<br>Free on this disk: "), qPrintable(Text(ask)));
        QVERIFY(Text(ask).contains("Files of unknown size left out: 2."));
        Button(ask, "Download")->click();
        QCOMPARE(list.Rows().size(), 6);
        // The list keeps the order of the document, so clip 2 follows clip 1.
        QCOMPARE(list.Rows().at(1)->name, QString("Clip 2"));
        QCOMPARE(list.Rows().at(1)->size, qint64(1000));
        // Queued already: asked again, nothing is added twice.
        QCOMPARE(list.QueueMany(kLid, kCid, batch.files), 0);
        // Reads the table itself through the default connection, to show that the repeated call
        // left no extra records there either.
        QSqlQuery count("SELECT COUNT(*) FROM downloads");
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 6);
    }
};

QTEST_MAIN(TestDownloadBatch)
#include "test_download_batch.moc"
