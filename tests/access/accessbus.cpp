/*
 * Gives a test the accessibility bus, a reader of the focus and a keyboard, each through a child
 * process: the bus launcher, a Python script and xdotool. The script takes a command on its input
 * and answers with one line. Waits for a start or an answer go through Until, which polls while
 * this process goes on handling its own events.
 */
#include "accessbus.h"

#include "testpaths.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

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
    // Asked once more, so that a condition that came true during the last wait still counts.
    return done();
}

static bool BusAnswers()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(kA11yService);
}

AccessBus::AccessBus()
{
    // When a bus answers already, nothing is started and the launcher stays not running, which the
    // destructor goes by.
    if (BusAnswers() || !QFile::exists(kLauncher))
        return;
    // In a process group of its own, so that the bus it starts and the registry the bus starts
    // go with it.
    launcher.start("setsid", {kLauncher, "--launch-immediately"});
}

// The process of the registry the accessibility bus started, 0 when none answers.
static uint RegistryProcess()
{
    // The accessibility bus is separate from the session bus, which only knows its address. A
    // connection of its own to that address then asks which process owns the registry's name.
    QDBusMessage ask = QDBusMessage::createMethodCall(kA11yService, "/org/a11y/bus", kA11yService, "GetAddress");
    const QDBusMessage address = QDBusConnection::sessionBus().call(ask, QDBus::Block, 3000);
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return 0;
    QDBusConnection bus = QDBusConnection::connectToBus(address.arguments().first().toString(), "kaverlon-a11y");
    QDBusMessage who = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "GetConnectionUnixProcessID");
    who << QString("org.a11y.atspi.Registry");
    const QDBusMessage pid = bus.call(who, QDBus::Block, 3000);
    QDBusConnection::disconnectFromBus("kaverlon-a11y");
    return pid.type() == QDBusMessage::ReplyMessage && !pid.arguments().isEmpty() ? pid.arguments().first().toUInt() : 0;
}

AccessBus::~AccessBus()
{
    // Only a launcher started here is stopped; a bus that was there before stays. The negative
    // process id below signals the launcher's whole group.
    if (launcher.state() == QProcess::NotRunning)
        return;
    // The registry is started by the bus on demand and outlives it: it goes first.
    if (const uint registry = RegistryProcess())
        ::kill(pid_t(registry), SIGTERM);
    ::kill(-pid_t(launcher.processId()), SIGTERM);
    launcher.waitForFinished(5000);
}

bool AccessBus::Up(QString &why)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        why = "no session bus";
        return false;
    }
    // The launcher is needed only when no bus answers yet.
    if (!QFile::exists(kLauncher) && !BusAnswers()) {
        why = QString("%1 is missing (at-spi2-core)").arg(kLauncher);
        return false;
    }
    // The constructor does not wait for the launcher, so the bus may take a while to register.
    if (!Until(BusAnswers, 10000)) {
        why = "the accessibility bus did not answer: " + launcher.readAllStandardError();
        return false;
    }
    return true;
}

// The script's errors show up in the test's output, while its standard output is kept for the
// answers.
FocusReader::FocusReader() { reader.setProcessChannelMode(QProcess::ForwardedErrorChannel); }

FocusReader::~FocusReader()
{
    if (reader.state() == QProcess::NotRunning)
        return;
    reader.write("quit\n");
    // A script that does not quit within three seconds is killed.
    if (!reader.waitForFinished(3000))
        reader.kill();
}

bool FocusReader::Start(QString &why)
{
    reader.start(kPython, {KAVERLON_SOURCE_DIR "/tests/access/atspi_focus.py",
                           QString::number(QCoreApplication::applicationPid())});
    // A script that exits early ends the wait at once, and without its "ready" line the start has
    // failed.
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
    // A script that ended without an answer gives an empty object, as a timeout does. Its serial
    // reads as 0, so WaitFor does not take it for a new focus.
    return QJsonDocument::fromJson(reader.readLine()).object();
}

static bool Run(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    // A crash, a nonzero exit code or ten seconds without an end all count as failure.
    return Until([&] { return xdotool.state() == QProcess::NotRunning; }, 10000) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool XKeys::FocusWindow(quintptr window) { return Run({"windowfocus", "--sync", QString::number(window)}); }

bool XKeys::Press(const QStringList &keys)
{
    // Each key is a run of its own, so the first one that fails stops the rest.
    for (const QString &key : keys)
        if (!Run({"key", "--clearmodifiers", key}))
            return false;
    return true;
}

// The delay leaves 20 milliseconds between keystrokes.
bool XKeys::Type(const QString &text) { return Run({"type", "--delay", "20", text}); }
