#pragma once

namespace tlstest {

// A listening socket on 127.0.0.1 at a port the system picks, written to `port`; throws when
// the socket cannot be made.
int ListenOnLoopback(int backlog, int &port);
// The next connection waiting on `listenFd` within `pollMs`, or -1.
int AcceptWithin(int listenFd, int pollMs);

}
