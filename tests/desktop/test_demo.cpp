#include "appboot.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <signal.h>

namespace {
// The demo build's course-service port (kaverlon-service) and content-delivery port (nginx),
// which demo/play serves.
constexpr quint16 kApiPort = 47801;
constexpr quint16 kCdnPort = 47810;

bool Answers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket.waitForConnected(2000);
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

// The demo's session (demo/play) keeps kaverlon-service and nginx while the player it started
// runs, across the player's restart from its settings, and stops them when the player ends.
class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void serversOutliveTheRestartAndEndWithThePlayer()
    {
        if (Answers(kApiPort) || Answers(kCdnPort))
            QSKIP("something else serves the demo's ports 47801 or 47810 (a demo running?)");
        AppBoot boot; // the language is chosen: the player goes straight to its window
        QTemporaryDir course;
        QFile document(course.filePath("course.json"));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write(QJsonDocument(QJsonObject{{"lid", "0123456789abcdef01234567"},
                                                 {"cid", "89abcdef0123456789abcdef"},
                                                 {"info", QJsonObject{{"name", "Demo"}}},
                                                 {"data", QJsonArray()}})
                           .toJson());
        document.close();

        QProcess demo;
        demo.setProcessChannelMode(QProcess::ForwardedChannels);
        demo.start(KAVERLON_SOURCE_DIR "/demo/play",
                   {KAVERLON_BUILD_DIR, KAVERLON_BUILD_DIR "/tests/desktop/restart_child", course.path()});
        const QString home = QDir::homePath();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home + "/life2"), 60000);
        // The restarted player is the same process, and the service is still there for it.
        const QByteArray pid = Read(home + "/life1");
        QCOMPARE(Read(home + "/life2"), pid);
        QVERIFY(Answers(kApiPort));
        QVERIFY(Answers(kCdnPort));
        QCOMPARE(demo.state(), QProcess::Running);

        ::kill(pid.toInt(), SIGTERM);
        QVERIFY(demo.waitForFinished(20000));
        QVERIFY(!Answers(kApiPort));
        QVERIFY(!Answers(kCdnPort));
    }
};

QTEST_MAIN(TestDemo)
#include "test_demo.moc"
