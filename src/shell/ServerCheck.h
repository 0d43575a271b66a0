#pragma once
// A plain reachability check of a TCP service, for the message a person needs when the client
// cannot reach its server at start.
#include <string>

namespace shell {

// True when a TCP connection to host:port opens within timeoutMs.
bool canReach(const std::string& host, int port, int timeoutMs);

}  // namespace shell
