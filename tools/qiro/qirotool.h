#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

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
    // Opens the file through the reader and hands it to `use`; an open failure is reported.
    int withInput(const QString &path, const std::function<int(QiroInput &)> &use);
    int fail(const QString &path, int code);
    int failOpen(const QFile &file);

    QTextStream &out;
    QTextStream &err;
};
