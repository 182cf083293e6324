// sio-probe URL EVENT JSON [--timeout=SECONDS] [--nsp=/name] [--ca=FILE]
// Connects to a socket.io address, emits one event, and prints every event it receives as one
// JSON line on stdout until the server closes or the timeout passes. Connection news goes to
// stderr.
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "wire/io_thread.hpp"
#include "wire/sio_client.hpp"
#include "wire/work_queue.hpp"

namespace {

constexpr std::string_view kSocketPath = "/socket.io/?EIO=4&transport=websocket";

int Usage() {
    std::cerr << "usage: sio-probe URL EVENT JSON [--timeout=SECONDS] [--nsp=/name] [--ca=FILE]\n"
                 "  URL: ws://host:port/... or wss://...; http(s)://host:port gets the socket.io "
                 "path added\n";
    return 2;
}

// Accepts the forms operators paste: a full socket address, or a bare http(s)/ws(s) host:port.
std::string SocketAddress(std::string url) {
    for (const auto& [from, to] :
         {std::pair{"http://", "ws://"}, std::pair{"https://", "wss://"}}) {
        if (url.rfind(from, 0) == 0) url = to + url.substr(std::string_view(from).size());
    }
    const auto authority = url.find("://");
    if (authority != std::string::npos && url.find('/', authority + 3) == std::string::npos)
        url += kSocketPath;
    return url;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> positional;
    wire::SioClientOptions options;
    int timeoutSeconds = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind("--timeout=", 0) == 0) {
            const auto value = arg.substr(10);
            if (std::from_chars(value.data(), value.data() + value.size(), timeoutSeconds).ec !=
                    std::errc{} ||
                timeoutSeconds <= 0) {
                return Usage();
            }
        } else if (arg.rfind("--nsp=", 0) == 0) {
            options.nsp = std::string(arg.substr(6));
        } else if (arg.rfind("--ca=", 0) == 0) {
            options.tls.extraCaFile = std::string(arg.substr(5));
        } else if (arg == "-h" || arg == "--help") {
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 3) return Usage();
    const auto payload = nlohmann::json::parse(positional[2], nullptr, false);
    if (payload.is_discarded()) {
        std::cerr << "sio-probe: JSON argument does not parse\n";
        return 2;
    }
    options.url = SocketAddress(std::string(positional[0]));
    const std::string event(positional[1]);

    wire::WorkQueue queue;
    wire::IoThread io;
    wire::SioClient client(io.Executor(), queue.poster());
    client.SetOptions(options);
    bool opened = false;
    bool closed = false;
    client.OnOpen([&](const nlohmann::json& data) {
        opened = true;
        std::cerr << "open " << data.dump() << "\n";
    });
    client.OnError([](const std::string& text) { std::cerr << "error " << text << "\n"; });
    client.OnClose([&](const std::string& reason) {
        closed = true;
        std::cerr << "close " << reason << "\n";
    });
    std::cerr << "connecting to " << options.url << "\n";
    // Every event name: the probe does not know in advance what the server will send.
    client.OnAny([](const std::string& name, const nlohmann::json& data) {
        std::cout << nlohmann::json{{"event", name}, {"payload", data}}.dump() << std::endl;
    });
    client.Connect();
    client.Emit(event, payload);
    queue.RunUntil([&] { return closed; }, std::chrono::seconds(timeoutSeconds));
    if (!closed) {
        std::cerr << "timeout after " << timeoutSeconds << " s\n";
        client.Close();
    }
    return opened ? 0 : 1;
}
