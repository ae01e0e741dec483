#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

// Owns the simulator's servers and their listening threads. They run until the process ends.
class Listener
{
public:
    using Factory = std::function<std::unique_ptr<httplib::Server>(size_t index)>;

    // Binds one new server per address, all on the same port; port 0 picks a port that is free
    // on every address. Returns the port, or -1 when the addresses cannot be bound.
    int bindGroup(const std::vector<std::string> &addresses, int port, const Factory &make);
    void start();

private:
    bool tryBind(const std::vector<std::string> &addresses, int &port, const Factory &make);

    std::vector<std::unique_ptr<httplib::Server>> servers;
    std::vector<std::unique_ptr<httplib::Server>> discarded;
};
