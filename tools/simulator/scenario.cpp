/*
 * Turns "key=number" lists into a Scenario and hands out the configured or the normal one per
 * request. Parsing writes into the caller's object as it goes, so keys read before an error stay
 * set.
 */
#include "scenario.h"

#include <sstream>

namespace {

bool parseNumber(const std::string &text, long long &out)
{
    // Digits only, so a sign is refused and the -1 defaults can be had only by leaving the key
    // out.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoll(text);
    return true;
}

bool assign(Scenario &s, const std::string &key, long long value)
{
    if (key == "status")
        s.status = static_cast<int>(value);
    else if (key == "times")
        s.times = static_cast<int>(value);
    else if (key == "drop")
        s.drop = value;
    else if (key == "stall")
        s.stall = value;
    else if (key == "rate")
        s.rate = value;
    else if (key == "endless")
        s.endless = value != 0;
    else if (key == "length")
        s.length = value;
    else if (key == "whole")
        s.whole = value != 0;
    else if (key == "cut")
        s.cut = value;
    else
        return false;
    return true;
}

}

bool Scenario::parse(const std::string &text, Scenario &out, std::string &error)
{
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const auto eq = item.find('=');
        long long value = 0;
        if (eq == std::string::npos || !parseNumber(item.substr(eq + 1), value)) {
            error = "expected key=number in \"" + item + "\"";
            return false;
        }
        if (!assign(out, item.substr(0, eq), value)) {
            error = "unknown scenario key \"" + item.substr(0, eq) + "\"";
            return false;
        }
    }
    // Zero passes because it means that no fixed status is set.
    if (out.status != 0 && (out.status < 100 || out.status > 999)) {
        error = "status must be between 100 and 999";
        return false;
    }
    return true;
}

Scenario HostBehaviour::next()
{
    if (shape.times < 0)
        return shape;
    // fetch_add returns the count before this request: with times=1 the first caller sees 0 and
    // gets the shape, the second sees 1 and gets a normal scenario. Being atomic, it gives no two
    // concurrent requests the same count.
    if (used.fetch_add(1) < shape.times)
        return shape;
    return Scenario();
}
