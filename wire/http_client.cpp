/*
 * Carries HTTP requests to one background thread that drives libcurl's multi interface, and brings
 * their results back through the poster. Send queues a shared HttpTransfer and wakes the loop in
 * RunTransfers; there Prepare turns it into a curl handle, OnHeader and OnBody fill the response,
 * and Deliver posts the outcome. The caller's handle, the loop and the posted completion share
 * ownership of the transfer, so it lives until the last of them lets go. Cancelling sets a flag
 * that is checked before the start, while the body arrives, before posting and again right before
 * the completion runs.
 */
#include "wire/http_client.hpp"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "wire/public_address.hpp"

namespace wire {
namespace detail {

// One request, shared by its handle (game thread), the transfer thread and the queued completion.
struct HttpTransfer {
    // Only read once Send has queued the transfer. curl keeps a pointer into the body, so it must
    // not change while the transfer runs.
    HttpRequest request;
    HttpClient::Completion done;  // touched on the game thread only
    // Atomic because the game thread sets it while the transfer thread reads it.
    std::atomic<bool> cancelled{false};
    bool delivered = false;  // game thread only
    // Weak, so a handle that outlives the client does not keep its state, and a transfer waiting
    // in `incoming` forms no ownership cycle with it.
    std::weak_ptr<HttpClientState> client;
};

// Shared by the client and its background thread. The poster, options and multi handle are set
// before the thread starts, which is why the loop reads them without the mutex.
struct HttpClientState {
    Poster poster;
    HttpClientOptions options;
    std::mutex mutex;
    std::deque<std::shared_ptr<HttpTransfer>> incoming;  // guarded by mutex
    bool stopping = false;                               // guarded by mutex
    // Cleared first in ~HttpClient: completions already posted then drop themselves, and Wake
    // leaves the multi handle alone.
    std::atomic<bool> alive{true};
    CURLM* multi = nullptr;
    std::thread thread;

    void Wake() {
        // One of the few multi calls allowed from another thread; it makes curl_multi_poll return
        // early.
        if (alive) curl_multi_wakeup(multi);
    }
};

}  // namespace detail

namespace {

using detail::HttpClientState;
using detail::HttpTransfer;

// curl's global set-up, once per process before the first handle.
void InitCurlOnce() {
    // A throw leaves the static uninitialised, so the next client tries again; concurrent first
    // calls wait for one another.
    static const bool done = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl initialisation failed");
        return true;
    }();
    (void)done;
}

struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeFree {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct EasyFree {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// A transfer in progress on the background thread, with everything curl points into.
struct Running {
    std::shared_ptr<HttpTransfer> transfer;
    // Must be removed from the multi handle before this object is destroyed.
    std::unique_ptr<CURL, EasyFree> easy;
    std::unique_ptr<curl_slist, SlistFree> headers;
    std::unique_ptr<curl_mime, MimeFree> mime;
    HttpResponse response;
    // Tells a body over the limit from other refused writes, which curl reports with the same
    // code.
    bool tooLarge = false;
};

// Any return value other than the number of bytes offered makes curl fail the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* running = static_cast<Running*>(user);
    if (running->transfer->cancelled) return 0;  // aborts the transfer
    const std::size_t limit = running->transfer->request.maxBodyBytes;
    // With a limit of 100 and 90 bytes held, a chunk of 10 is kept, while one of 11 would make 101
    // and aborts.
    if (limit != 0 && running->response.body.size() + size * count > limit) {
        running->tooLarge = true;
        return 0;
    }
    running->response.body.append(data, size * count);
    return size * count;
}

// curl calls this with the resolved address before it connects, so the check sees where the
// connection really goes, for redirects too. CURL_SOCKET_BAD makes that attempt fail.
curl_socket_t OpenPublicSocket(void*, curlsocktype, curl_sockaddr* address) {
    if (!IsPublicAddress(address->addr)) return CURL_SOCKET_BAD;
    return ::socket(address->family, address->socktype, address->protocol);
}

// curl passes one whole header line per call, line ending included: "Content-Type: text/html\r\n"
// is stored as "Content-Type" and "text/html". The blank line that ends the headers has no colon
// and is skipped.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* running = static_cast<Running*>(user);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        running->response.headers.clear();  // a new response (after a redirect or 100-continue)
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        auto value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() &&
               (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        running->response.headers.emplace_back(std::string(line.substr(0, colon)),
                                               std::string(value));
    }
    return size * count;
}

std::unique_ptr<Running> Prepare(const std::shared_ptr<HttpTransfer>& transfer,
                                 const HttpClientOptions& options) {
    // On the heap because curl keeps this raw address for its callbacks; moving the unique_ptr
    // into the map later does not change it.
    auto running = std::make_unique<Running>();
    running->transfer = transfer;
    running->easy.reset(curl_easy_init());
    CURL* easy = running->easy.get();
    // The caller recognises this failure by the null `easy`.
    if (easy == nullptr) return running;
    const HttpRequest& request = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals, which would affect the whole process, for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate match the host name.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.extraCaFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.extraCaFile.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeout.count()));
    // Covers the whole transfer, connecting included.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, running.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, running.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, running.get());
    if (request.publicAddressesOnly) {
        // A pooled connection would skip the check: such a request always connects afresh.
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenPublicSocket);
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        // Closes the connection afterwards, so it does not enter the pool for later requests.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    // curl copies each line's text but not the list, so the list has to live as long as the
    // transfer.
    running->headers.reset(headers);
    if (headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    // A form takes precedence over `method` and `body`: with one field set, even a Get request
    // goes out as a multipart POST.
    if (!request.formFields.empty() || request.formFile) {
        running->mime.reset(curl_mime_init(easy));
        for (const auto& field : request.formFields) {
            curl_mimepart* part = curl_mime_addpart(running->mime.get());
            curl_mime_name(part, field.name.c_str());
            // curl copies the data here, and the explicit size keeps zero bytes intact.
            curl_mime_data(part, field.value.data(), field.value.size());
        }
        if (const auto& file = request.formFile) {
            curl_mimepart* part = curl_mime_addpart(running->mime.get());
            curl_mime_name(part, file->field.c_str());
            curl_mime_filename(part, file->fileName.c_str());
            curl_mime_type(part, file->contentType.c_str());
            curl_mime_data(part, file->bytes.data(), file->bytes.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, running->mime.get());
    } else if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        // curl does not copy this buffer. It stays valid because Running holds the transfer that
        // owns the request.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    return running;
}

// Queues the completion on the game thread; it runs only if nobody cancelled in between.
void Deliver(HttpClientState& state, std::shared_ptr<HttpTransfer> transfer,
             HttpResponse response) {
    // Only spares a needless post; the checks that decide are repeated inside the posted function.
    if (transfer->cancelled || !state.alive) return;
    state.poster([transfer = std::move(transfer), response = std::move(response)]() mutable {
        const auto client = transfer->client.lock();
        // Cancel and the client's destructor run on this same thread, so nothing can change
        // between these checks and the call. The locked pointer also keeps the state alive if the
        // completion destroys the client.
        if (!client || !client->alive || transfer->cancelled || transfer->delivered) return;
        // Set before the call, so a completion that cancels or destroys its own handle finds
        // nothing left to do.
        transfer->delivered = true;
        // Moved out so that its captures are released after the call, even while the handle still
        // holds the transfer.
        auto done = std::move(transfer->done);
        transfer->done = nullptr;
        if (done) done(std::move(response));
    });
}

// Body of the background thread. Each round takes in new requests, drops cancelled ones, lets curl
// work, delivers what finished and then sleeps. `running` owns every transfer that has been added
// to the multi handle.
void RunTransfers(HttpClientState& state) {
    std::unordered_map<CURL*, std::unique_ptr<Running>> running;
    for (;;) {
        std::deque<std::shared_ptr<HttpTransfer>> fresh;
        {
            std::lock_guard lock(state.mutex);
            // Requests still queued are dropped without a completion.
            if (state.stopping) break;
            // Swapping keeps the lock short: Send never waits for curl's work.
            fresh.swap(state.incoming);
        }
        for (auto& transfer : fresh) {
            if (transfer->cancelled) continue;
            auto prepared = Prepare(transfer, state.options);
            if (!prepared->easy) {
                HttpResponse failed;
                failed.error = "cannot create a transfer";
                Deliver(state, transfer, std::move(failed));
                continue;
            }
            // Read before `prepared` is moved away, as it is also the map key.
            CURL* easy = prepared->easy.get();
            curl_multi_add_handle(state.multi, easy);
            running.emplace(easy, std::move(prepared));
        }
        // Cancelled transfers leave at once rather than when their peer next speaks.
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->transfer->cancelled) {
                // Has to come before the erase, which destroys the curl handle.
                curl_multi_remove_handle(state.multi, it->first);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        int active = 0;
        // Does what it can without blocking; the body and header callbacks run inside this call.
        curl_multi_perform(state.multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(state.multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Both values are copied out because removing the handle below invalidates `message`.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto found = running.find(easy);
            if (found == running.end()) continue;
            auto finished = std::move(found->second);
            running.erase(found);
            curl_multi_remove_handle(state.multi, easy);
            // Means a response arrived, whatever its status: a 404 also ends here, with an empty
            // error.
            if (result == CURLE_OK) {
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &finished->response.status);
            } else if (finished->tooLarge) {
                finished->response.error =
                    "the response is larger than " +
                    std::to_string(finished->transfer->request.maxBodyBytes) + " bytes";
                finished->response.status = 0;
                // Drops the part received before the limit was hit, so nobody mistakes it for a
                // full body.
                finished->response.body.clear();
            } else {
                finished->response.error = curl_easy_strerror(result);
                finished->response.status = 0;
            }
            Deliver(state, finished->transfer, std::move(finished->response));
        }
        // Sleeps until a socket is ready, a wake-up comes or a second passes. A wake-up sent
        // before this call still counts, so a request queued since the swap is not left waiting.
        curl_multi_poll(state.multi, nullptr, 0, 1000, nullptr);
    }
    // Detaches the handles before the map frees them and before ~HttpClient cleans up the multi
    // handle.
    for (auto& [easy, entry] : running) curl_multi_remove_handle(state.multi, easy);
}

}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string jsonBody, HttpHeaders headers) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.body = std::move(jsonBody);
    request.headers = std::move(headers);
    request.headers.emplace_back("Content-Type", "application/json");
    return request;
}

// With no fields and no file, Prepare falls back to a plain POST with an empty body.
HttpRequest HttpRequest::Multipart(std::string url, std::vector<FormField> fields,
                                   std::optional<FormFile> file) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.formFields = std::move(fields);
    request.formFile = std::move(file);
    return request;
}

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<detail::HttpTransfer> transfer)
    : transfer_(std::move(transfer)) {}

// Ignoring the result of Send therefore cancels the request at once.
HttpRequestHandle::~HttpRequestHandle() {
    Cancel();
}

HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : transfer_(std::move(other.transfer_)) {}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
    if (this != &other) {
        // Assigning over a handle gives up its old request.
        Cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

void HttpRequestHandle::Cancel() {
    if (!transfer_) return;
    // Empties the handle first, so code run by destroying the completion's captures finds it
    // already cancelled.
    auto transfer = std::move(transfer_);
    transfer_.reset();
    if (transfer->delivered) return;
    transfer->cancelled = true;
    // Frees the captures now rather than when the transfer thread lets go.
    transfer->done = nullptr;
    // Set the flag first, then wake: the loop then sees it without sitting out its poll.
    if (const auto client = transfer->client.lock()) client->Wake();
}

bool HttpRequestHandle::Pending() const {
    return transfer_ && !transfer_->cancelled && !transfer_->delivered;
}

HttpClient::HttpClient(Poster poster, HttpClientOptions options)
    : state_(std::make_shared<detail::HttpClientState>()) {
    // Must come before any other curl call.
    InitCurlOnce();
    state_->poster = std::move(poster);
    state_->options = std::move(options);
    state_->multi = curl_multi_init();
    if (state_->multi == nullptr)
        throw std::runtime_error("curl multi handle could not be created");
    // Started last, once everything the loop reads is in place. The raw pointer holds because the
    // destructor joins before it releases the state.
    state_->thread = std::thread([state = state_.get()] { RunTransfers(*state); });
}

HttpClient::~HttpClient() {
    state_->alive = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    // Called directly, since Wake does nothing once `alive` is false.
    curl_multi_wakeup(state_->multi);
    // The loop uses the multi handle until it returns, so the join must precede the cleanup.
    state_->thread.join();
    curl_multi_cleanup(state_->multi);
    state_->multi = nullptr;
}

// A bad URL is not reported here but as the error of the response the completion gets.
HttpRequestHandle HttpClient::Send(HttpRequest request, Completion done) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->client = state_;
    {
        std::lock_guard lock(state_->mutex);
        state_->incoming.push_back(transfer);
    }
    state_->Wake();
    return HttpRequestHandle(std::move(transfer));
}

}  // namespace wire
