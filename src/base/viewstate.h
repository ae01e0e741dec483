#pragma once

#include <QByteArray>
#include <QString>

// What the learner arranged on screen and expects to find again after a restart: the window's
// place, size and state, and the segments left open in each course. Kept by name in a table of
// its own (`view_state`), made when missing, so that older databases gain it untouched.
// Main thread, default connection.
class ViewState
{
public:
    // Creates the table when the database has none, rebuilds one of another shape; touches
    // nothing else. False when it could not.
    static bool CreateTable();
    // The value stored under `key`; empty when none is.
    static QByteArray Get(const QString &key);
    static void Set(const QString &key, const QByteArray &value);
};
