/*
 * Opens IPv4 listening sockets on the loopback address for tests and accepts connections within a
 * time limit; the caller must close the descriptors returned.
 */
#include "platform/tlsteste/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace tlstest {

int ListenOnLoopback(int backlog, int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("test server: socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        throw std::runtime_error("test server: bind/listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

int AcceptWithin(int listenFd, int pollMs)
{
    pollfd p{listenFd, POLLIN, 0};
    // A timeout and a poll error both return -1, as a failed accept does.
    if (::poll(&p, 1, pollMs) <= 0)
        return -1;
    return ::accept(listenFd, nullptr, nullptr);
}

}
