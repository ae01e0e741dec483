#pragma once

class QUrl;

// Hands web and mail addresses to the desktop. Where nothing on the machine can open them, the
// learner is told so and offered the address to copy, instead of a click that does nothing.
class Browser
{
public:
    // Opens the address; false (and the message shown) when no program took it.
    static bool Open(const QUrl &url);
    // Says that no program took the address and offers it to copy.
    static void Refused(const QUrl &url);
};
