#include "testhome.h"
#include "app/buildconfig.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtTest>

class TestTestHome : public QObject
{
    Q_OBJECT
private slots:
    void dataFolderIsUnderTemporaryHome()
    {
        TestHome home;
        QCoreApplication::setApplicationName("KAVERLON");
        QVERIFY(home.dataDir().startsWith(home.path()));
        QVERIFY(!home.dataDir().startsWith(QString::fromUtf8(qgetenv("PWD")) + "/.local"));
    }
    void publisherIsTwentyFourHexDigits()
    {
        QCOMPARE(QByteArray(BuildConfig::publisher).size(), 24);
    }
};

QTEST_GUILESS_MAIN(TestTestHome)
#include "test_testhome.moc"
