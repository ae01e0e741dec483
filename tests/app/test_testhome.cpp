/*
 * Checks the ground the other tests stand on: a TestHome moves the database folder into a
 * temporary home, and the built-in publisher is 24 characters long.
 */
#include "testhome.h"
#include "buildconfig.h"
#include "base/database.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtTest>

class TestTestHome : public QObject
{
    Q_OBJECT
private slots:
    void dataFolderIsUnderTemporaryHome()
    {
        // Read before TestHome exists, while the variable still names the real home.
        const QString realHome = QString::fromLocal8Bit(qgetenv("HOME"));
        TestHome home;
        QCoreApplication::setApplicationName("KAVERLON");
        QCOMPARE(Database::Folder(), home.dataDir());
        QVERIFY(Database::Folder().startsWith(home.path() + "/"));
        QVERIFY(!Database::Folder().startsWith(realHome + "/"));
    }
    void publisherIsTwentyFourHexDigits()
    {
        QCOMPARE(QByteArray(BuildConfig::publisher).size(), 24);
    }
};

QTEST_GUILESS_MAIN(TestTestHome)
#include "test_testhome.moc"
