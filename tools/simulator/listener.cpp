#include "listener.h"

#include <httplib.h>

#include <thread>

namespace {
// Tries at finding one free port for a whole group of addresses.
constexpr int kPortTries = 20;
}

int Listener::bindGroup(const std::vector<std::string> &addresses, int port, const Factory &make)
{
    for (int i = 0; i < (port == 0 ? kPortTries : 1); ++i) {
        int chosen = port;
        if (tryBind(addresses, chosen, make))
            return chosen;
    }
    return -1;
}

bool Listener::tryBind(const std::vector<std::string> &addresses, int &port, const Factory &make)
{
    std::vector<std::unique_ptr<httplib::Server>> group;
    bool ok = true;
    for (size_t i = 0; i < addresses.size() && ok; ++i) {
        group.push_back(make(i));
        if (port == 0)
            ok = (port = group.back()->bind_to_any_port(addresses[i])) > 0;
        else
            ok = group.back()->bind_to_port(addresses[i], port);
    }
    // A group that failed keeps its sockets open until the process ends, so the next try cannot
    // be handed the same port again.
    for (auto &s : group)
        (ok ? servers : discarded).push_back(std::move(s));
    if (!ok)
        port = 0;
    return ok;
}

void Listener::start()
{
    for (auto &s : servers)
        std::thread([server = s.get()] { server->listen_after_bind(); }).detach();
}
