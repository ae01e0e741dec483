#include "base/displaysleep.h"

#include <CoreFoundation/CoreFoundation.h>
#include <IOKit/pwr_mgt/IOPMLib.h>

int DisplaySleep::Create(const QString &name, unsigned int *id)
{
    const CFStringRef reason = name.toCFString();
    IOPMAssertionID assertion = 0;
    const IOReturn result = IOPMAssertionCreateWithName(
        kIOPMAssertionTypeNoDisplaySleep, kIOPMAssertionLevelOn, reason, &assertion);
    CFRelease(reason);
    if (result == kIOReturnSuccess)
        *id = assertion;
    return result;
}

void DisplaySleep::Release(unsigned int id) { IOPMAssertionRelease(id); }
