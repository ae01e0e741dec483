#include "mixedport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>

namespace {
// Tries at finding one free port for a whole group of addresses.
constexpr int kPortTries = 20;
// First byte of a TLS handshake record.
constexpr unsigned char kTlsHandshake = 22;
// Longest wait for a new connection's first byte.
constexpr int kFirstByteMs = 30000;
// Bytes moved per splice call.
constexpr size_t kSpliceBytes = 1 << 20;
// Pending connections per listening socket.
constexpr int kBacklog = 64;

sockaddr_in addressOf(const std::string &address, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    return a;
}

int listenOn(const std::string &address, int &port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a = addressOf(address, port);
    socklen_t size = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(fd, kBacklog) != 0
        || getsockname(fd, reinterpret_cast<sockaddr *>(&a), &size) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

int connectTo(const std::string &address, int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = addressOf(address, port);
    if (connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// Both sockets of one relayed connection; closed when both directions have ended.
struct Pair
{
    Pair(int client, int backend) : client(client), backend(backend) {}
    Pair(const Pair &) = delete;
    Pair &operator=(const Pair &) = delete;
    const int client;
    const int backend;
    ~Pair()
    {
        close(client);
        close(backend);
    }
};

// Moves bytes from one socket to the other until the source ends or either side fails, then
// shuts both down so that the other direction ends too.
void pump(std::shared_ptr<Pair> pair, bool up)
{
    const int from = up ? pair->client : pair->backend;
    const int to = up ? pair->backend : pair->client;
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) == 0) {
        ssize_t in = 0;
        while ((in = splice(from, nullptr, pipe[1], nullptr, kSpliceBytes, SPLICE_F_MOVE)) > 0) {
            ssize_t out = 0;
            while (in > 0 && (out = splice(pipe[0], nullptr, to, nullptr, in, SPLICE_F_MOVE)) > 0)
                in -= out;
            if (in > 0)
                break;
        }
        close(pipe[0]);
        close(pipe[1]);
    }
    shutdown(pair->client, SHUT_RDWR);
    shutdown(pair->backend, SHUT_RDWR);
}

void relay(int client, const std::string &address, int plain, int tls)
{
    pollfd ready{client, POLLIN, 0};
    unsigned char first = 0;
    if (poll(&ready, 1, kFirstByteMs) != 1 || recv(client, &first, 1, MSG_PEEK) != 1) {
        close(client);
        return;
    }
    const int backend = connectTo(address, first == kTlsHandshake ? tls : plain);
    if (backend < 0) {
        close(client);
        return;
    }
    auto pair = std::make_shared<Pair>(client, backend);
    std::thread(pump, pair, false).detach();
    pump(pair, true);
}
}

int MixedPort::bind(const std::vector<std::string> &addresses, int port, int plainPort, int tlsPort)
{
    plain = plainPort;
    tls = tlsPort;
    for (int i = 0; i < (port == 0 ? kPortTries : 1); ++i) {
        int chosen = port;
        if (tryBind(addresses, chosen))
            return chosen;
    }
    return -1;
}

bool MixedPort::tryBind(const std::vector<std::string> &addresses, int &port)
{
    std::vector<Socket> group;
    for (const std::string &address : addresses) {
        const int fd = listenOn(address, port);
        if (fd < 0) {
            // The failed group stays open until the process ends, so the next try gets another port.
            port = 0;
            return false;
        }
        group.push_back({fd, address});
    }
    sockets = group;
    return true;
}

void MixedPort::start()
{
    for (const Socket &s : sockets)
        std::thread([s, plain = plain, tls = tls] {
            for (;;) {
                const int client = accept4(s.fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0)
                    std::thread(relay, client, s.address, plain, tls).detach();
            }
        }).detach();
}
