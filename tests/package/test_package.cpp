#include "appboot.h"
#include "testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <unistd.h>

namespace {
// Builds, installs and runs take a while on a loaded machine.
constexpr int kStepMs = 600000;

struct Outcome {
    int code = -1;
    QString output;
};

Outcome Run(const QString &program, const QStringList &arguments, int timeoutMs = kStepMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DEBIAN_FRONTEND", "noninteractive");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome outcome;
    if (process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit)
        outcome.code = process.exitCode();
    outcome.output = QString::fromUtf8(process.readAll());
    return outcome;
}

// Everything under /usr whose name holds ours.
QStringList OursUnderUsr()
{
    QStringList found;
    QDirIterator it("/usr", QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().contains("kaverlon", Qt::CaseInsensitive))
            found << path;
    }
    return found;
}

// A mapped top-level window of the installed player on the display, in xwininfo's words.
bool PlayerWindowShown()
{
    const Outcome tree = Run("xwininfo", {"-root", "-tree"}, 10000);
    for (const QString &line : tree.output.split('\n'))
        if (line.contains("(\"kaverlon\" ")) {
            const QString id = line.trimmed().section(' ', 0, 0);
            const Outcome info = Run("xwininfo", {"-id", id}, 10000);
            if (info.output.contains("Map State: IsViewable"))
                return true;
        }
    return false;
}
}

// The Debian package end to end, as a learner's machine takes it: scripts/package builds it from
// the test build's loopback values, apt-get installs it, the installed /usr/bin/kaverlon starts and
// shows its window, apt-get removes it and nothing of ours stays under /usr. It installs into the
// machine itself, so it runs only as root with apt, and never over a kaverlon package already there.
class TestPackage : public QObject
{
    Q_OBJECT
    QString deb;
    QString serviceDeb;
    bool installed = false; // by this test, which then removes it whatever happens
    bool serviceInstalled = false;

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the package test installs into /usr: run it as root (CI does)");
        for (const char *tool : {"apt-get", "dpkg", "dpkg-deb", "dpkg-shlibdeps", "cpack", "xwininfo"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("the package test needs %1, which is missing").arg(tool)));
        if (Run("dpkg-query", {"-W", "-f=${Status}", "kaverlon"}).output.endsWith(" ok installed"))
            QSKIP("a kaverlon package is installed on this machine already; the test leaves it alone");
        if (Run("xwininfo", {"-root"}, 10000).code != 0)
            QSKIP("no display answers: the installed player could not show its window");
        const Outcome made = Run(KAVERLON_SOURCE_DIR "/scripts/package", {"--preset", "test"});
        QVERIFY2(made.code == 0, qPrintable(made.output));
        deb = made.output.trimmed().section('\n', -1);
        QVERIFY2(QFileInfo(deb).isFile(), qPrintable(made.output));
        serviceDeb = made.output.trimmed().section('\n', -2, -2);
        QVERIFY2(QFileInfo(serviceDeb).isFile(), qPrintable(made.output));
    }

    void namedVersionedAndDependingAsDebianExpects()
    {
        QCOMPARE(QFileInfo(deb).fileName(), QString("kaverlon_" KAVERLON_VERSION "_amd64.deb"));
        const Outcome fields = Run("dpkg-deb", {"-f", deb, "Package", "Version", "Depends"});
        QVERIFY2(fields.output.contains("Package: kaverlon"), qPrintable(fields.output));
        QVERIFY2(fields.output.contains("Version: " KAVERLON_VERSION), qPrintable(fields.output));
        for (const char *library : {"libavcodec59", "libavformat59", "libqt5widgets5", "libqt5sql5-sqlite"})
            QVERIFY2(fields.output.contains(library), qPrintable(fields.output));
    }

    void installsRunsAndLeavesNothingWhenRemoved()
    {
        const Outcome install = Run("apt-get", {"install", "-y", "--no-install-recommends", deb});
        installed = true;
        QVERIFY2(install.code == 0, qPrintable(install.output));
        const Outcome files = Run("dpkg", {"-L", "kaverlon"});
        for (const char *path : {"/usr/bin/kaverlon", "/usr/share/applications/org.kaverlon.Player.desktop",
                                 "/usr/share/metainfo/org.kaverlon.Player.metainfo.xml",
                                 "/usr/share/icons/hicolor/scalable/apps/org.kaverlon.Player.svg",
                                 "/usr/share/icons/hicolor/48x48/apps/org.kaverlon.Player.png"})
            QVERIFY2(files.output.contains(path), qPrintable(files.output));

        {
            AppBoot boot; // a home whose language is chosen: the player opens its window
            QProcess player;
            player.start("/usr/bin/kaverlon", QStringList());
            QVERIFY(player.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(PlayerWindowShown(), 30000);
            QCOMPARE(player.state(), QProcess::Running);
            player.terminate();
            if (!player.waitForFinished(10000)) {
                player.kill();
                player.waitForFinished();
            }
        }

        const Outcome removed = Run("apt-get", {"remove", "-y", "kaverlon"});
        QVERIFY2(removed.code == 0, qPrintable(removed.output));
        QCOMPARE(OursUnderUsr(), QStringList());
    }

    // The course service's package: both programs, the systemd unit and nginx's configuration;
    // removed, it leaves nothing under /usr.
    void serviceInstallsAndLeavesNothingWhenRemoved()
    {
        QCOMPARE(QFileInfo(serviceDeb).fileName(), QString("kaverlon-service_" KAVERLON_VERSION "_amd64.deb"));
        // Waits for the package database where another apt run holds it.
        const QStringList wait{"-o", "DPkg::Lock::Timeout=300"};
        const Outcome install = Run("apt-get", wait + QStringList{"install", "-y", "--no-install-recommends", serviceDeb});
        serviceInstalled = true;
        QVERIFY2(install.code == 0, qPrintable(install.output));
        const Outcome files = Run("dpkg", {"-L", "kaverlon-service"});
        for (const char *path : {"/usr/bin/kaverlon-service", "/usr/bin/kaverlon-course",
                                 "/usr/lib/systemd/system/kaverlon-service.service",
                                 "/usr/share/kaverlon-service/nginx/kaverlon-cdn.conf",
                                 "/usr/share/kaverlon-service/nginx/kaverlon-api.conf"})
            QVERIFY2(files.output.contains(path), qPrintable(files.output));
        QVERIFY(Run("getent", {"passwd", "kaverlon-service"}).code == 0);
        const Outcome help = Run("/usr/bin/kaverlon-service", {"--help"});
        QVERIFY2(help.code == 0 && help.output.contains("--database"), qPrintable(help.output));
        const Outcome removed = Run("apt-get", wait + QStringList{"remove", "-y", "kaverlon-service"});
        QVERIFY2(removed.code == 0, qPrintable(removed.output));
        QCOMPARE(OursUnderUsr(), QStringList());
    }

    void cleanupTestCase()
    {
        // A failed step must not leave the packages on the machine.
        if (installed)
            Run("apt-get", {"remove", "-y", "kaverlon"});
        if (serviceInstalled)
            Run("apt-get", {"-o", "DPkg::Lock::Timeout=300", "remove", "-y", "kaverlon-service"});
    }
};

QTEST_MAIN(TestPackage)
#include "test_package.moc"
