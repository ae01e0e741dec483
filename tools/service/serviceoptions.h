#pragma once

#include <string>
#include <vector>

// kaverlon-service's command line: the server's options, or those of `report`.
struct ServiceOptions
{
    bool report = false;
    std::vector<std::string> courses;  // course folders, each holding course.json
    std::string data;                  // the SQLite file and the content-delivery links
    std::string database;              // a postgresql:// address; empty = SQLite in `data`
    std::string address = "127.0.0.1";
    int port = 47801;
    int threads = 32;
    std::string versionAnswer = "31-31";
    std::string csv;                   // report: where the records go as CSV

    enum Outcome { Run, Help, Invalid };
    // Fills `out`; on Invalid, `message` says why.
    static Outcome parse(int argc, char **argv, ServiceOptions &out, std::string &message);
    static const char *help();
    std::string sqliteFile() const { return data + "/records.db"; }
    std::string cdnRoot() const { return data + "/cdn"; }
};
