/*
 * Brings the link up and keeps it up. StartUp waits for internet, then ChooseServer fetches the
 * configuration until DataSplit accepts a reply; unless an update or maintenance gate stops it,
 * DataSplit calls Init, which connects the socket. From then on the open, error and close
 * callbacks just record state, and the loops act on it: Update logs in after an open, Heartbeat
 * restarts a silent link and Reconnect retries a closed one. connecting_ and restarting_ keep
 * those two from getting in each other's way.
 */
#include "client/net/link/socket_handler.hpp"

#include <chrono>

#include "engine/core/completion.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/core/log.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

PayloadCodec MakeCodec(const LinkSettings& settings) {
    if (!settings.isEncrypt) return PayloadCodec();
    return PayloadCodec(settings.encKeyString, settings.encIvString);
}

// The socket client never reconnects by itself; a lost link is retried on this schedule.
wire::BackoffPolicy ReconnectPolicy() {
    wire::BackoffPolicy policy;
    policy.initial = std::chrono::milliseconds(1000);
    policy.maximum = std::chrono::milliseconds(10000);
    return policy;
}

constexpr double kUntilAnswered = 24 * 60 * 60;

std::string ErrorText(const wire::HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    return "HTTP status " + std::to_string(response.status);
}

}  // namespace

// settings_ is declared first, so it is already filled when codec_ and isDebugLog_ read it; the
// settings parameter has been moved from by then.
SocketHandler::SocketHandler(LinkSettings settings, LinkContext context)
    : settings_(std::move(settings)),
      context_(std::move(context)),
      codec_(MakeCodec(settings_)),
      isDebugLog_(settings_.isDebugLog),
      backoff_(ReconnectPolicy(), 1) {}

// An index past the list gives an empty string: with one URL in serverUrls, Live (1) has none.
std::string SocketHandler::getBaseUrl() const {
    const auto index = static_cast<std::size_t>(settings_.server);
    return index < settings_.serverUrls.size() ? settings_.serverUrls[index] : std::string();
}

void SocketHandler::Start() {
    StartRoutine(StartUp());
}

void SocketHandler::DebugLog(const std::string& line) {
    engine::LogInfo(line);
    context_.ui.DebugLine(line);
}

engine::Routine SocketHandler::StartUp() {
    co_await engine::Until([this] { return context_.state.internetAvail; });
    StartRoutine(ChooseServer());
    StartRoutine(NetworkString());
}

engine::Routine SocketHandler::ChooseServer() {
    for (;;) {
        const std::string address = getBaseUrl() + "chooseServer";
        if (isDebugLog_) DebugLog("ChooseServer CONFIG :: " + address);
        engine::Completion<wire::HttpResponse> done;
        // call must stay alive across the wait: dropping it abandons the request, so done would
        // never be resolved and this loop would hang.
        const auto call = context_.http.Send(
            HttpGet(address),
            [done](const wire::HttpResponse& response) { done.Resolve(response); });
        const wire::HttpResponse response = co_await done;
        // Cleared before DataSplit runs, so that it cannot wipe the bad-settings notice shown
        // below.
        if (response.ok() && unreachableShown_) {
            unreachableShown_ = false;
            context_.ui.ShowNotice("", 0);  // the server answers again
        }
        if (response.ok()) {
            if (DataSplit(response.body)) co_return;
            // A reply that cannot be applied would leave the player waiting for ever.
            context_.ui.ShowNotice(kBadConfigNotice, 3);
            co_await engine::WaitRealtime(kBadConfigRetrySeconds);
            continue;
        }
        engine::LogWarn("ChooseServer Error >>" + ErrorText(response));
        // The player is told at once, not left with the start-up texts for ever; the notice
        // stays while the retries go on.
        if (!unreachableShown_) {
            unreachableShown_ = true;
            context_.ui.ShowNotice(kUnreachableNotice, kUntilAnswered);
        }
        // Without a pause a server that is down turns this loop into a busy loop.
        co_await engine::WaitRealtime(kFetchRetrySeconds);
    }
}

// True ends the fetch loop, also when the update or maintenance gate stops the start-up; an
// unusable reply gives false and leads to a retry.
bool SocketHandler::DataSplit(const std::string& body) {
    std::string error;
    const std::optional<Json> reply = codec_.DecodeBody(body, error);
    if (!reply || !Config::IsApplicable(*reply)) {
        engine::LogWarn("ChooseServer reply not applied: " +
                        (error.empty() ? std::string("no \"config\" object") : error));
        return false;
    }
    SessionState& state = context_.state;
    state.config_ = Config::FromJson(*reply, {settings_.androidVersion, settings_.iosVersion},
                                     context_.calendarNow());
    const Config& config = state.config_;
    // An open log overlay keeps logging on whatever the configuration says; otherwise FRONTEND_LOG
    // replaces the value from the settings.
    isDebugLog_ = context_.ui.IsLogOverlayShown() ? true : config.FRONTEND_LOG;
    context_.ui.ShowLogOverlay(isDebugLog_);
    if (isDebugLog_) DebugLog("config : " + reply->dump());
    context_.ui.CloseUpdatePrompt();

    // With version 12, a GAV of 13 and AFDNV set, the prompt is shown and no socket is opened.
    if (settings_.androidVersion < config.GAV && config.AFDNV) {
        context_.ui.HidePreloader();
        context_.ui.ShowUpdatePrompt();
        return true;
    }
    // MM stops here without connecting, while MMSFLAG below starts the same timer after the socket
    // has been set up.
    if (config.MM) {
        context_.ui.HidePreloader();
        context_.ui.StartMaintenanceTimer();
        return true;
    }
    socket_URL_ = std::string(config.proto == "http" ? "ws://" : "wss://") + config.host + ":" +
                  config.port + "/socket.io/?EIO=4&transport=websocket";
    Init();
    if (config.MMSFLAG) context_.ui.StartMaintenanceTimer();
    context_.ui.StartBackgroundDownloads(config);
    return true;
}

void SocketHandler::Init() {
    SocketPort& socket = context_.socket;
    socket.SetAddress(socket_URL_);
    // Handlers and loops are set up once; a second Init would otherwise start a second heartbeat
    // and retry loop.
    if (!initialized_) {
        socket.OnOpen([this](const std::string& text) { TestOpen(text); });
        socket.OnError([this](const std::string& text) { TestDown("TestError: ", text); });
        socket.OnClose([this](const std::string& text) { TestDown("TestClose: ", text); });
        socket.On("res", [this](const Json& payload) { TestResponse(payload); });
        socket.On("hb", [this](const Json&) { isPongReceived_ = true; });
        initialized_ = true;
        StartRoutine(Heartbeat());
        StartRoutine(Reconnect());
    }
    ConnectSocket();
}

void SocketHandler::ConnectSocket() {
    // Set before Connect, so that a failure reported from inside that call still ends with the
    // flag cleared by TestDown.
    connecting_ = true;
    context_.socket.Connect();
}

// Open is not yet Connected: Update logs in first, after a delay counted from the zero set here.
// The retry delay also goes back to its start.
void SocketHandler::TestOpen(const std::string& text) {
    connecting_ = false;
    backoff_.Reset();
    time_ = 0;
    socketStatus_ = SocketConnectionState::Open;
    if (isDebugLog_) DebugLog("TestOpen: " + text);
}

void SocketHandler::TestDown(const char* what, const std::string& text) {
    connecting_ = false;
    socketStatus_ = SocketConnectionState::Closed;
    if (isDebugLog_) DebugLog(what + text);
}

void SocketHandler::TestResponse(const Json& payload) {
    std::string error;
    const std::optional<Json> message = codec_.Decode(payload, error);
    if (!message) {
        engine::LogWarn("Server message dropped: " + error);
        return;
    }
    if (isDebugLog_) DebugLog("<color=green>Received: </color>" + message->dump());
    context_.onReceiveData(*message);
}

// The connection state is not checked, so a message sent from within LoginUser is passed on
// although the status is still Open. A message that cannot be encoded is logged and dropped, and
// the caller is not told.
void SocketHandler::SendData(const Json& message) {
    if (isDebugLog_) DebugLog("<color=blue>[SocketIO] SEND : </color>" + message.dump(2));
    std::string error;
    const std::optional<Json> payload = codec_.Encode(message, error);
    if (!payload) {
        engine::LogError("Request not sent: " + error);
        return;
    }
    context_.socket.Emit("req", *payload);
}

void SocketHandler::Update() {
    if (socketStatus_ == SocketConnectionState::Open) {
        // With frames of 0.2 s time_ reaches 0.2, 0.4 and 0.6, and the login starts on the fourth
        // Update.
        if (time_ > waitAfterOpen) {
            engine::LogInfo("########## LOGIN ##########");
            time_ = 0;
            context_.ui.LoginUser();
            socketStatus_ = SocketConnectionState::Connected;
            socket_initialized_ = true;
        } else {
            time_ += time().deltaTime;
        }
    }
    // The first login sets socket_initialized_, so the overlay is left alone during start-up;
    // afterwards it is shown whenever the link is down, or open but not yet logged in.
    if (socket_initialized_ && socketStatus_ != SocketConnectionState::Connected) {
        if (!context_.ui.IsPreloaderOn()) context_.ui.ShowBlockingOverlay();
        context_.ui.SetOverlayText(network_string_);
    }
}

engine::Routine SocketHandler::Heartbeat() {
    for (;;) {
        if (socketStatus_ != SocketConnectionState::Connected || !context_.state.internetAvail) {
            co_await engine::WaitRealtime(1.0);
            continue;
        }
        isPongReceived_ = false;
        context_.socket.Emit("hb", Json::object());
        co_await engine::WaitRealtime(kHeartbeatSeconds);
        if (isPongReceived_) {
            pingMissCounter_ = 0;
            continue;
        }
        // One missed answer is forgiven. Pings at 0 s and 2.5 s that both go unanswered close the
        // socket at 5 s, and the new connection starts at 5.5 s.
        if (++pingMissCounter_ < 2) continue;
        pingMissCounter_ = 0;
        restarting_ = true;  // keeps the lost-link retry out of the way
        context_.socket.Close();
        co_await engine::WaitRealtime(0.5);
        ConnectSocket();
        // ConnectSocket sets connecting_, which takes over from this flag in holding Reconnect
        // back.
        restarting_ = false;
    }
}

engine::Routine SocketHandler::Reconnect() {
    for (;;) {
        co_await engine::Until([this] {
            return socketStatus_ == SocketConnectionState::Closed && !connecting_ && !restarting_;
        });
        const double delay = std::chrono::duration<double>(backoff_.Next()).count();
        co_await engine::WaitRealtime(delay);
        // Heartbeat may have begun its own restart during the wait, so the condition is checked
        // again.
        if (socketStatus_ == SocketConnectionState::Closed && !connecting_ && !restarting_) {
            ConnectSocket();
        }
    }
}

engine::Routine SocketHandler::NetworkString() {
    // One to three dots in turn: n = 0, 1, 2 and 3 give 1, 2, 3 and 1.
    for (std::uint64_t n = 0;; ++n) {
        network_string_ = std::string(context_.state.internetAvail ? "Connecting to server"
                                                                   : "Connecting to internet") +
                          std::string(1 + n % 3, '.');
        co_await engine::WaitRealtime(0.75);
    }
}

}  // namespace corvanta
