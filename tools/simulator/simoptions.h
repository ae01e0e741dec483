#pragma once

#include "recorddesk.h"
#include "scenario.h"

#include <string>
#include <utility>
#include <vector>

// The simulator's command line.
struct SimOptions
{
    std::vector<std::string> courses;
    std::string apiAddress = "127.0.0.1";
    int apiPort = 47801;
    std::string cdnPattern = "127.0.0.%1";
    int cdnPort = 47810;
    std::vector<int> hosts;
    int tlsPort = -1;
    int dlPort = -1;
    std::string cert;
    std::string key;
    std::string certOut;
    std::vector<std::string> tlsNames;
    std::vector<std::pair<std::string, Scenario>> scenarios;  // "api", "*" or a host number
    std::string versionAnswer = "31-31";
    int examWait = 0;
    RecordDesk records;
    std::string examChecks;  // answers to successive online exam checks; empty = examWait

    enum Outcome { Run, Help, Invalid };
    // Fills `out`; on Invalid, `message` says why.
    static Outcome parse(int argc, char **argv, SimOptions &out, std::string &message);
    static const char *help();
    // The address of host number `n` (the pattern with %1 replaced).
    std::string hostAddress(int n) const;
};
