#pragma once

#include <string>
#include <vector>

// One port per host address on which a client may speak plain HTTP or TLS, as the scheduled
// downloads do when they alternate schemes on one host name. Each connection is relayed to the
// host's plain or TLS server on the same address, chosen by the first byte the client sends
// (a TLS connection opens with a handshake record, type 22). Bytes move through the kernel
// (splice), both ways, until either side closes.
class MixedPort
{
public:
    // Binds every address on one port (0 = a port free on all of them) and remembers the
    // backend ports. Returns the port, or -1 when the addresses cannot be bound.
    int bind(const std::vector<std::string> &addresses, int port, int plainPort, int tlsPort);
    // Accepts connections from now on, one thread per address. The threads run until the
    // process ends.
    void start();

private:
    bool tryBind(const std::vector<std::string> &addresses, int &port);

    struct Socket
    {
        int fd;
        std::string address;
    };
    std::vector<Socket> sockets;
    int plain = 0;
    int tls = 0;
};
