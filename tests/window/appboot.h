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

    // Keeps the audio server reachable once HOME moves: the sound client finds the server's
    // socket and its cookie through the real home folder.
    struct AudioServer {
        AudioServer();
    } audio;
    TestHome home;
    Startup startup;
};
