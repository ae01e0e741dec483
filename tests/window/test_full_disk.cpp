/*
 * Fills a small volume while a window sends two viewing records, and checks where they are at each
 * stage: in memory while the disk is full, then in the uploads table or gone once there is room.
 * The volume is mounted before the application object exists, and the suite first checks that the
 * application's home lies on it. Both data rows go through the same steps; they differ in whether
 * the simulator is told to drop the records.
 */
#include "appboot.h"
#include "simulator.h"
#include "smallvolume.h"

#include "app/outbound.h"
#include "app/win.h"
#include "base/globals.h"
#include "ui/wdialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QtTest>

namespace {
QList<qint64> StoredIds()
{
    QList<qint64> ids;
    QSqlQuery rows("SELECT id FROM uploads ORDER BY id");
    while (rows.next())
        ids << rows.value(0).toLongLong();
    return ids;
}

// Builds twelve bytes, the given one and then eleven of 0x11. Both records start with the same Id,
// so the one drop argument names the prefix they share.
QByteArray Id(char first) { return QByteArray(1, first) + QByteArray(11, '\x11'); }
}

// Viewing records on a full disk: the database refuses them, so the window holds them in memory,
// posts them, says once that the disk is full, and stores them as soon as there is room again
// (unless the service has accepted them meanwhile).
class TestFullDisk : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;

    static int DiskFullDialogs(const Win &win)
    {
        // Each matching label adds 1 when its dialog is visible and 0 when it is hidden, so a
        // dialog that was closed no longer counts.
        int shown = 0;
        for (const WDialog *dialog : win.findChildren<WDialog *>())
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                shown += dialog->isVisible() && label->text().contains("disk is full");
        return shown;
    }

private slots:
    void initTestCase()
    {
        // A skip here skips the whole suite, so nothing fills a disk that other programs use.
        if (!unmounted.isEmpty())
            QSKIP(qPrintable("needs a small volume of its own: " + unmounted));
        boot = std::make_unique<AppBoot>();
        QVERIFY2(boot->home.path().startsWith(QString::fromLocal8Bit(volume)), qPrintable(boot->home.path()));
    }
    void cleanupTestCase() { boot.reset(); }
    void init() { QSqlQuery("DELETE FROM uploads").exec(); }

    void recordsRefusedByAFullDiskAreKept_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        QTest::newRow("service down: stored once there is room") << false << 2;
        QTest::newRow("service accepts them: nothing left to store") << true << 0;
    }
    void recordsRefusedByAFullDiskAreKept()
    {
        QFETCH(bool, accepted);
        QFETCH(int, stored);
        Simulator sim(accepted ? QStringList() : QStringList{"--record", "drop:" + Id('\x01').toHex()});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        sim.pointHosts();
        BuildApi();
        Win win;
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        const QByteArray lid(12, '\x0a');
        const QByteArray cid(12, '\x0c');
        Outbound *outbox = win.Outbox();
        {
            // The disk stays full until this block ends; the checks after it expect room again.
            Filler full;
            outbox->Send(-1, lid, cid, Id('\x01') + QByteArray::fromHex("00000008"), false);
            outbox->Send(-1, lid, cid, Id('\x01') + QByteArray::fromHex("00000010"), true);
            QVERIFY(StoredIds().isEmpty());
            QCOMPARE(DiskFullDialogs(win), 1);
            QVERIFY(sim.waitForRequests(3, 10000)); // the version check and both records
            QTRY_COMPARE_WITH_TIMEOUT(outbox->Held(), accepted ? 0 : 2, 5000);
            // Leaves time for later attempts to store the records, which must fail too while the
            // disk is full.
            QTest::qWait(1500);
            QVERIFY(StoredIds().isEmpty());
        }
        QTRY_COMPARE_WITH_TIMEOUT(StoredIds().size(), stored, 5000);
        QCOMPARE(outbox->Held(), 0);
        QCOMPARE(DiskFullDialogs(win), 1);
    }
};

int main(int argc, char **argv)
{
    // The result goes into the global that initTestCase reads, so this must come before qExec.
    // Unmounting waits until cleanupTestCase has released the application's home.
    unmounted = MountSmallVolume();
    QApplication app(argc, argv);
    TestFullDisk test;
    const int failed = QTest::qExec(&test, argc, argv);
    UnmountSmallVolume();
    return failed;
}

#include "test_full_disk.moc"
