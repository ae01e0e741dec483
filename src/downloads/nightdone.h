#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The files the night downloader finished, kept in the player's own table `night_done` until the
// learner clears them or another night window opens, so that the morning shows what was fetched
// (also after a restart). Made when missing; GUI thread only.
class NightDone
{
public:
    struct File {
        QString name;
        qint64 size = 0;
    };

    static void CreateTable();
    // A file finished in the window that opened at `night`.
    static void Add(const QDateTime &night, const QString &name, qint64 size);
    // Every file kept, in the order they finished.
    static QList<File> All();
    static void Clear();
    // Forgets the files of every other window than the one that opened at `night`.
    static void KeepOnly(const QDateTime &night);
};
