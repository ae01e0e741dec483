#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QtTest>

// The accessibility bus under the session bus the tests run on: started by the test (at-spi2-core's
// bus launcher) unless one answers already, and stopped again with the test.
class AccessBus
{
public:
    AccessBus();
    ~AccessBus();
    // Whether the bus answers; the reason when not.
    bool Up(QString &why);

private:
    QProcess launcher;
};

// What a screen reader hears of the focus in this process: tests/access/atspi_focus.py reads it
// from the accessibility bus and answers each question on a line.
class FocusReader
{
public:
    FocusReader();
    ~FocusReader();
    // Starts the reader on this process; false (with the reason) when it does not answer.
    bool Start(QString &why);
    // The object that took the focus last: role, name, description, states and its serial
    // number (0 before any).
    QJsonObject Focus();
    // Waits, asking again, until the last focus is a newer one than `after` that `holds` accepts;
    // the last answer.
    template <class F> QJsonObject WaitFor(int after, F holds, int ms = 10000);

private:
    QProcess reader;
};

// Keys typed as the keyboard does, through the X server, into the window `window`.
namespace XKeys {
// Gives the window the display's input focus.
bool FocusWindow(quintptr window);
// Presses each of `keys` (xdotool's names: Tab, Return, shift+Tab, bracketright...) in turn.
bool Press(const QStringList &keys);
// Types a text.
bool Type(const QString &text);
}

template <class F> QJsonObject FocusReader::WaitFor(int after, F holds, int ms)
{
    QJsonObject last;
    for (int waited = 0; waited < ms; waited += 50) {
        last = Focus();
        if (last.value("serial").toInt() > after && holds(last))
            return last;
        QTest::qWait(50);
    }
    return last;
}
