#include "accessbus.h"

#include "testpaths.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QtTest>

static const char kA11yService[] = "org.a11y.Bus";
static const char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";
// Debian's Python, where python3-pyatspi installs its modules.
static const char kPython[] = "/usr/bin/python3";

// Waits, keeping the event loop turning, until `done` holds or `ms` pass.
template <class F> static bool Until(F done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

static bool BusAnswers()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(kA11yService);
}

AccessBus::AccessBus()
{
    if (BusAnswers() || !QFile::exists(kLauncher))
        return;
    launcher.start(kLauncher, {"--launch-immediately"});
}

AccessBus::~AccessBus()
{
    if (launcher.state() == QProcess::NotRunning)
        return;
    launcher.terminate();
    launcher.waitForFinished(5000);
}

bool AccessBus::Up(QString &why)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        why = "no session bus";
        return false;
    }
    if (!QFile::exists(kLauncher) && !BusAnswers()) {
        why = QString("%1 is missing (at-spi2-core)").arg(kLauncher);
        return false;
    }
    if (!Until(BusAnswers, 10000)) {
        why = "the accessibility bus did not answer: " + launcher.readAllStandardError();
        return false;
    }
    return true;
}

FocusReader::FocusReader() { reader.setProcessChannelMode(QProcess::ForwardedErrorChannel); }

FocusReader::~FocusReader()
{
    if (reader.state() == QProcess::NotRunning)
        return;
    reader.write("quit\n");
    if (!reader.waitForFinished(3000))
        reader.kill();
}

bool FocusReader::Start(QString &why)
{
    reader.start(kPython, {KAVERLON_SOURCE_DIR "/tests/access/atspi_focus.py",
                           QString::number(QCoreApplication::applicationPid())});
    if (!Until([this] { return reader.canReadLine() || reader.state() == QProcess::NotRunning; }, 15000) ||
        reader.readLine().trimmed() != "ready") {
        why = "the reader did not start (python3-pyatspi)";
        return false;
    }
    return true;
}

QJsonObject FocusReader::Focus()
{
    reader.write("focus\n");
    // The reader asks this process for names over the bus: the event loop must turn meanwhile.
    if (!Until([this] { return reader.canReadLine() || reader.state() == QProcess::NotRunning; }, 10000))
        return {};
    return QJsonDocument::fromJson(reader.readLine()).object();
}

static bool Run(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    return Until([&] { return xdotool.state() == QProcess::NotRunning; }, 10000) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool XKeys::FocusWindow(quintptr window) { return Run({"windowfocus", "--sync", QString::number(window)}); }

bool XKeys::Press(const QStringList &keys)
{
    for (const QString &key : keys)
        if (!Run({"key", "--clearmodifiers", key}))
            return false;
    return true;
}

bool XKeys::Type(const QString &text) { return Run({"type", "--delay", "20", text}); }
