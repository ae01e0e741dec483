#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The files the night downloader finished or failed, kept in the player's own table `night_done`
// until the learner clears them or another night window opens, so that the morning shows what was
// fetched and what was not, and why (also after a restart). Made when missing, rebuilt when of an
// older shape (OwnTable); GUI thread only.
class NightDone
{
public:
    struct File {
        QString name;
        qint64 size = 0;
        int kind = 0; // 0 finished; else the failure's kind (WDownload::Tip), with its code
        int code = 0;
    };

    static void CreateTable();
    // A file finished or failed in the window that opened at `night`.
    static void Add(const QDateTime &night, const File &file);
    // Every file kept, in the order they finished or failed.
    static QList<File> All();
    static void Clear();
    // Forgets the failed files (they are tried again).
    static void ClearFailed();
    // Forgets the files of every other window than the one that opened at `night`.
    static void KeepOnly(const QDateTime &night);
};
