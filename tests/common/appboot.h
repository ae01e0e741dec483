#pragma once

#include "testhome.h"

#include "app/startup.h"

// Prepares the application as start-up does (resources, fonts, style sheet, a fresh database,
// the configuration store and the translator) inside a temporary home, with the language
// already chosen so that no dialog asks for it. Create it after the application object.
class AppBoot
{
public:
    explicit AppBoot(const QString &language = "English");
    ~AppBoot();

    TestHome home;
    Startup startup;
};
