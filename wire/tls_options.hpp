#pragma once

#include <string>

namespace wire {

// How a client checks the server. The system store is always trusted; `extraCaFile` adds a
// PEM bundle (a development server's own certificate). Peer and host name are always verified.
struct TlsOptions {
    std::string extraCaFile;
};

}  // namespace wire
