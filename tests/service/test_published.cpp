#include "appboot.h"
#include "courserows.h"
#include "part.h"
#include "nginxprocess.h"
#include "serviceprocess.h"

#include "app/win.h"
#include "base/coursekey.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "library/scourse.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/wfoot.h"
#include "player/wmain.h"
#include "widgets/wslider.h"
#include "testpaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {
constexpr int kWaitMs = 60000;
// A course of one video of ten seconds and an online exam.
const QByteArray kDescription = R"({
  "id": "published", "library": "school", "title": "Published",
  "segments": [{"id": "one", "title": "One", "items": [
    {"id": "clip", "kind": "video", "title": "Clip", "source": "v.mp4"},
    {"id": "check", "kind": "exam", "title": "Check", "online": true, "mark": 50,
     "questions": [{"text": "Q", "options": ["a", "b"]}]}]}]})";

// Runs a program to its end; false when it fails. `out` takes what it printed.
bool run(const QString &program, const QStringList &args, QString *out = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    const bool ok = process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    return ok;
}
}

// A course as a publisher ships it: built with kaverlon-course, served by kaverlon-service and by
// nginx with the configuration of dist/nginx. The window adds it by its key, opens it, plays its
// video from nginx and posts the viewing record, which lands in the service's database and in
// its report; the online exam check is answered.
class TestPublished : public QObject
{
    Q_OBJECT

    QTemporaryDir sources;
    QTemporaryDir built;
    std::unique_ptr<ServiceProcess> service;
    NginxProcess nginx;
    std::unique_ptr<AppBoot> boot;
    QString key;
    QString folder;

private slots:
    void initTestCase()
    {
        if (!NginxProcess::installed())
            QSKIP("nginx is not installed (Debian package nginx)");
        QVERIFY(run("ffmpeg", {"-y", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=10", "-f",
                                "lavfi", "-i", "sine=frequency=440:duration=10", "-c:v", "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", sources.filePath("v.mp4")}));
        QFile description(sources.filePath("course.json"));
        QVERIFY(description.open(QIODevice::WriteOnly) && description.write(kDescription) == kDescription.size());
        description.close();
        folder = built.filePath("published");
        QString made;
        QVERIFY(run(QStringLiteral(KAVERLON_BUILD_DIR) + "/tools/course/kaverlon-course", {description.fileName(), folder},
                    &made));
        key = made.trimmed().section('\n', -1);

        service = std::make_unique<ServiceProcess>(QStringList{"--course", folder});
        QVERIFY2(service->start(), qPrintable(service->error()));
        QVERIFY2(nginx.start(service->dataFolder() + "/cdn"), qPrintable(nginx.error()));

        boot = std::make_unique<AppBoot>();
        service->pointHosts();
        Hosts::cdnHost = QStringLiteral("127.0.0.%1:") + QString::number(nginx.port());
    }

    void cleanupTestCase() { boot.reset(); }

    void addedByItsKeyPlayedAndRecorded()
    {
        QByteArray lid;
        QByteArray cid;
        QTemporaryDir storage;
        QCOMPARE(CourseKey::Add(key, storage.path(), lid, cid), QString());
        Win win;
        win.Course(lid, cid);
        QTRY_VERIFY_WITH_TIMEOUT(win.side->isEnabled() && win.Open()->IsOpen(), kWaitMs);
        SCourse *view = Part<SCourse>(&win);
        QCOMPARE(win.Open()->Name(), QString("Published"));
        const QList<WMedia *> videos = RowsOf<WMedia>(view);
        const QList<WExam *> exams = RowsOf<WExam>(view);
        QCOMPARE(videos.size(), 1);
        QCOMPARE(exams.size(), 1);

        // The exam asks the service before an attempt: it may be taken now.
        int failure = -1;
        int wait = -1;
        win.ExamCheck(exams[0]->id, [&](int error, int seconds) {
            failure = error;
            wait = seconds;
        });
        QTRY_COMPARE_WITH_TIMEOUT(failure, 0, kWaitMs);
        QCOMPARE(wait, 0);

        // The video comes from nginx while it plays; its stop posts the viewing record.
        win.Start(videos[0]);
        QTRY_VERIFY_WITH_TIMEOUT(Part<WFoot>(&win)->seek->value() >= 7, kWaitMs);
        win.Stop(false, false);
        QTRY_COMPARE_WITH_TIMEOUT(service->records(110).size(), 1, kWaitMs);
        const QByteArray record = service->records(110)[0];
        QCOMPARE(record.mid(2 + 16, 24), lid + cid);
        QCOMPARE(record.mid(2 + 16 + 24, 12), videos[0]->id.left(12));
        QFile media(storage.filePath(QString::fromLatin1(videos[0]->id.toHex()) + ".qiro"));
        QVERIFY(media.size() > 0);

        QString report;
        QVERIFY(run(ServiceProcess::program(), {"report", "--data", service->dataFolder(), "--course", folder}, &report));
        QVERIFY2(report.contains("\"Published\"\n  learners: 1\n  items watched: 1\n"), qPrintable(report));
    }
};

QTEST_MAIN(TestPublished)
#include "test_published.moc"
