#pragma once

#include "testhome.h"

#include "base/configs.h"
#include "base/database.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// What the download list needs around it in a test: a fresh data folder with its database, the
// settings published as CONFS (left to right), and one library row whose course folder is a
// temporary one.
class ListHome
{
public:
    bool Open(const QByteArray &lid, const QByteArray &cid)
    {
        home = std::make_unique<TestHome>();
        if (!Database::Open())
            return false;
        Database::Prepare(QDateTime::currentDateTime());
        configs = std::make_unique<Configs>();
        configs->Load();
        configs->ltr = true; // the English interface, as no catalogue is installed
        CONFS = configs.get();
        folder = std::make_unique<QTemporaryDir>();
        QSqlQuery q;
        q.prepare("INSERT INTO courses (lid, cid, info, path, last) VALUES (?, ?, '{}', ?, 0)");
        q.addBindValue(lid);
        q.addBindValue(cid);
        q.addBindValue(folder->path());
        return q.exec();
    }

    void Close()
    {
        CONFS = nullptr;
        configs.reset();
        Database::Close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        home.reset();
    }

    // The course folder of the row.
    QDir Folder() const { return QDir(folder->path()); }

private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<Configs> configs;
    std::unique_ptr<QTemporaryDir> folder;
};
