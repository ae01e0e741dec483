#include "appboot.h"

#include "app/configs.h"
#include "app/database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

AppBoot::AudioServer::AudioServer()
{
    const QDir pulse(QDir::homePath() + "/.config/pulse");
    for (const QFileInfo &link : pulse.entryInfoList({"*-runtime"}, QDir::System | QDir::Dirs))
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER") && link.isSymLink())
            qputenv("PULSE_SERVER", ("unix:" + link.symLinkTarget() + "/native").toUtf8());
    if (qEnvironmentVariableIsEmpty("PULSE_COOKIE") && pulse.exists("cookie"))
        qputenv("PULSE_COOKIE", pulse.filePath("cookie").toUtf8());
}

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
