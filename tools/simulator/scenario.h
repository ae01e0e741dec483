#pragma once

#include <atomic>
#include <string>

// What one host does with a request: answer normally, answer a fixed status, cut the body
// short, hold the connection open, send slowly, or answer wrongly (more than the file, a wrong
// length, from the file's start whatever was asked, a file shorter than it is). A scenario may
// hold for the first K requests only, after which the host answers normally.
struct Scenario
{
    int status = 0;         // answer this status with an empty body; 0 = serve normally
    int times = -1;         // requests the scenario applies to; -1 = every request
    long long drop = -1;    // close the connection after this many body bytes; -1 = never
    long long stall = -1;   // stop sending after this many body bytes; -1 = never
    long long rate = 0;     // body bytes per second; 0 = as fast as possible
    bool endless = false;   // go on sending zeros after the file, without end
    long long length = -1;  // announce this many body bytes; -1 = the true count (or none if endless)
    bool whole = false;     // send from byte 0 whatever the request asked for
    long long cut = 0;      // serve the file as if its last `cut` bytes were not there

    // Parses "key=value,key=value" (keys: status, times, drop, stall, rate, endless, length,
    // whole, cut).
    static bool parse(const std::string &text, Scenario &out, std::string &error);
};

// The scenario of one host together with the count of requests it has already shaped.
class HostBehaviour
{
public:
    void set(const Scenario &scenario) { shape = scenario; }
    // The scenario for the next request: the configured one while it still applies, else normal.
    Scenario next();

private:
    Scenario shape;
    std::atomic<int> used{0};
};
