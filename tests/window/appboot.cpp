#include "appboot.h"

#include "app/configs.h"
#include "app/database.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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
    Startup::Appearance();
    Database::Open();
    Database::Prepare(QDateTime::currentDateTime());
    CONFS = new Configs;
    CONFS->Load();
    CONFS->Lang(language);
    startup.InstallTranslator();
}

AppBoot::~AppBoot()
{
    delete CONFS;
    CONFS = nullptr;
    Database::Close();
}
