#pragma once

#include <QString>

// Keeps the display awake while a video plays: one assertion per call to Create, held until
// Release. Each platform has its own implementation file.
class DisplaySleep
{
public:
    // Asserts that the display must not sleep, under a readable name. Returns 0 when the
    // assertion was created, with its identifier in id; any other value means it was not.
    static int Create(const QString &name, unsigned int *id);
    // Releases an assertion that Create made.
    static void Release(unsigned int id);
};
