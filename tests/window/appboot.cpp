#include "appboot.h"

#include "app/configs.h"
#include "app/database.h"

#include <QDateTime>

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
