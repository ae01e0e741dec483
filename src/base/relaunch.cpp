/*
 * Request stores the program's path and arguments in static fields, and Exec turns them into the
 * array that execv takes. Request has to come first; a stored path is also what Requested tests.
 */
#include "base/relaunch.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

QString Relaunch::program;
QStringList Relaunch::arguments;

void Relaunch::Request()
{
    program = QCoreApplication::applicationFilePath();
    arguments = QCoreApplication::arguments().mid(1);
    QCoreApplication::quit();
}

bool Relaunch::Requested() { return !program.isEmpty(); }

void Relaunch::Exec()
{
    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> bytes{path};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    // These pointers lead into the arrays held by `bytes`, which must stay alive and unchanged
    // until execv.
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    // execv finds the end of the list by this null.
    argv.push_back(nullptr);
    execv(path.constData(), argv.data());
    std::fprintf(stderr, "kaverlon: cannot start %s again: %s\n", path.constData(), std::strerror(errno));
}
