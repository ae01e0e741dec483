#pragma once

#include "scenario.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}
class CourseStore;

// One content-delivery host number. It answers GET /<lid>/<access>/<cid>/<file>?bytes=N with the
// file from byte N on (status 200), shaped by the host's scenario. Plain and TLS servers of the
// same number share one CdnHost, so "500 once" counts requests over both.
class CdnHost
{
public:
    CdnHost(int number, const CourseStore &store);
    // A behaviour may be shared by several hosts: its "times" then counts their requests together.
    void setBehaviour(std::shared_ptr<HostBehaviour> shared) { behaviour = std::move(shared); }
    void attach(httplib::Server &server, const char *scheme);

private:
    void handle(const httplib::Request &req, httplib::Response &res, const char *scheme);
    // The file a media path names, or an HTTP status explaining why there is none.
    int resolve(const std::string &path, std::string &file) const;
    void stream(const std::string &file, long long from, const Scenario &shape, httplib::Response &res);

    const std::string name;
    const CourseStore &store;
    std::shared_ptr<HostBehaviour> behaviour = std::make_shared<HostBehaviour>();
};
