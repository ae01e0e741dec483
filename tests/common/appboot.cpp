#include "appboot.h"

#include "base/configs.h"
#include "base/database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

AppBoot::AppBoot(const QString &language)
{
    // A previous run chose the language, so start-up does not ask for it. The data folder is
    // named after the application, as start-up will name it.
    QCoreApplication::setApplicationName("KAVERLON");
    Database::Open();
    Database::Prepare(QDateTime::currentDateTime());
    {
        QSqlQuery query;
        query.prepare("REPLACE INTO configs (key, val) VALUES ('plang', ?)");
        query.addBindValue(language.toLocal8Bit());
        query.exec();
    }
    Database::Close();
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    startup.Prepare();
}

AppBoot::~AppBoot()
{
    delete CONFS;
    CONFS = nullptr;
    Database::Close();
}
