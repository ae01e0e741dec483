#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// Posts records to running kaverlon-service instances from many clients at once, as the
// player's queue does (a record is posted again until it is acknowledged), kills instances with
// SIGKILL along the way and starts them again, then checks the database: every acknowledged
// record is there exactly once, and nothing else is.
class ServiceBench
{
public:
    struct Settings
    {
        QString service;     // the kaverlon-service program
        QString course;      // the course folder whose lid and cid the records carry
        QString data;        // a folder of the bench's own
        QString database;    // a postgresql:// address; empty = SQLite in `data`
        int records = 10000;
        int clients = 50;
        int kills = 0;
        int instances = 1;
        int threads = 32;    // of each instance
    };
    struct Figures
    {
        int acknowledged = 0;
        long long posts = 0;
        long long failedPosts = 0;   // no answer, or not 200: posted again
        double seconds = 0;
        double p50Ms = 0;
        double p99Ms = 0;
        int kills = 0;
        long long stored = 0;        // rows in the database
        long long missing = 0;       // acknowledged but not stored
        long long extra = 0;         // stored but never posted
    };

    explicit ServiceBench(const Settings &settings);
    ~ServiceBench();
    // False, with the reason, when an instance cannot start or the database cannot be read.
    bool run(Figures &out, QString &why);

private:
    struct Instance
    {
        std::unique_ptr<QProcess> process;
        int port = 0;
    };
    bool startInstance(Instance &instance, QString &why);
    void client(int number);
    std::string record(int n) const;
    bool check(Figures &out, QString &why) const;

    const Settings settings;
    std::string lid;
    std::string cid;
    std::string runTag;
    std::vector<Instance> instances;
    std::atomic<int> next{0};
    std::atomic<int> acknowledged{0};
    std::atomic<long long> posts{0};
    std::atomic<long long> failedPosts{0};
    std::mutex lock;                     // guards the two below
    std::set<std::string> acknowledgedBodies;
    std::vector<double> latencies;       // ms of every acknowledged post
};
