#include "appboot.h"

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
// The demo build's course-service port, which demo/play serves.
constexpr quint16 kApiPort = 47801;

bool ServiceAnswers()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), kApiPort);
    return socket.waitForConnected(2000);
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

// The demo's session (demo/play) keeps the simulator while the player it started runs, across the
// player's restart from its settings, and stops it when the player ends.
class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void simulatorOutlivesTheRestartAndEndsWithThePlayer()
    {
        if (ServiceAnswers())
            QSKIP("something else serves the demo's port 47801 (a demo running?)");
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
        QVERIFY(ServiceAnswers());
        QCOMPARE(demo.state(), QProcess::Running);

        ::kill(pid.toInt(), SIGTERM);
        QVERIFY(demo.waitForFinished(20000));
        QVERIFY(!ServiceAnswers());
    }
};

QTEST_MAIN(TestDemo)
#include "test_demo.moc"
