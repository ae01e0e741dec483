#pragma once

#include <QString>
#include <QTextStream>

class QFile;
class QiroInput;

// The inspection commands of kaverlon-qiro. Each prints to out and returns the exit status;
// errors go to err.
class QiroTool
{
public:
    QiroTool(QTextStream &out, QTextStream &err);

    int pack(const QString &input, const QString &output, bool low);
    int info(const QString &path);
    int packets(const QString &path);
    int seek(const QString &path, qint64 timestamp, int flags, qint64 from);

private:
    // Reads one packet and prints it; 1 when printed, 0 at the end, -1 on an error.
    int printNext(QiroInput &input);
    int fail(const QString &path, int code);
    int failOpen(const QFile &file);

    QTextStream &out;
    QTextStream &err;
};
