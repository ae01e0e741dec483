#pragma once

#include <atomic>
#include <string>

// What one host does with a request: answer normally, answer a fixed status, cut the body
// short, hold the connection open, or send slowly. A scenario may hold for the first K
// requests only, after which the host answers normally.
struct Scenario
{
    int status = 0;         // answer this status with an empty body; 0 = serve normally
    int times = -1;         // requests the scenario applies to; -1 = every request
    long long drop = -1;    // close the connection after this many body bytes; -1 = never
    long long stall = -1;   // stop sending after this many body bytes; -1 = never
    long long rate = 0;     // body bytes per second; 0 = as fast as possible

    // Parses "key=value,key=value" (keys: status, times, drop, stall, rate).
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
