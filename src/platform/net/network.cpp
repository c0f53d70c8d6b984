#include "platform/net/network.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/files/files.hpp"

namespace platform {
namespace {

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

bool isWebAddress(std::string_view address) {
    const bool scheme = startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
    if (!scheme) return false;
    const auto host = address.substr(address.find("//") + 2);
    if (host.empty() || host.front() == '/') return false;
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ' || c == 127;
    });
}

struct Network::Impl {
    struct Transfer {
        int id = 0;
        CURL* easy = nullptr;
        bool isDownload = false;
        std::string url;
        std::string fileName;
        std::string data;
        long limit = 0;
        bool tooLong = false;
        HttpListener listener;
        LifeToken owner;
        long bornFrame = 0;
    };
    struct Ended {
        int id;
        HttpAnswer answer;
        HttpListener listener;
        LifeToken owner;
        long bornFrame;
    };

    explicit Impl(Files& f) : files(f) {}
    ~Impl() {
        for (auto& [id, t] : running) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
        if (multi != nullptr) curl_multi_cleanup(multi);
    }

    // The library is set up at the first transfer, not at the start: most runs make none.
    CURLM* multiHandle() {
        if (multi == nullptr) {
            initialiseOnce();
            multi = curl_multi_init();
        }
        return multi;
    }

    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (static_cast<long>(t->data.size() + bytes) > t->limit) {
            t->tooLong = true;
            return 0;  // ends the transfer with a write error
        }
        t->data.append(data, bytes);
        return bytes;
    }

    void finish(Transfer& t, CURLcode code) {
        HttpAnswer answer;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        answer.status = static_cast<int>(status);
        const char* where = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &where);
        answer.url = where != nullptr ? where : t.url;
        answer.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        answer.ok = code == CURLE_OK;
        if (!answer.ok) answer.error = t.tooLong ? "the answer is too long" : curl_easy_strerror(code);
        if (answer.ok && t.isDownload && status >= 200 && status < 300) {
            if (files.write(Folder::temporary, t.fileName, t.data)) {
                answer.file = t.fileName;
            } else {
                answer.ok = false;
                answer.error = "the file could not be written";
            }
        } else if (!t.isDownload && answer.ok) {
            answer.body = std::move(t.data);
        }
        ended.push_back({t.id, std::move(answer), std::move(t.listener), std::move(t.owner), t.bornFrame});
    }

    Files& files;
    CURLM* multi = nullptr;
    std::map<int, std::unique_ptr<Transfer>> running;
    std::vector<Ended> ended;  // waiting for the next delivery
    int nextId = 1;
    bool delivering = false;
    std::set<int> cancelled;  // during a delivery: answers already taken out but not to be given
};

Network::Network(Files& files, std::function<long()> frame)
    : impl_(std::make_unique<Impl>(files)), frame_(std::move(frame)) {}

Network::~Network() = default;

int Network::get(LifeToken owner, HttpRequest request, HttpListener listener) {
    const long limit = request.maxBytes > 0 ? std::min(request.maxBytes, maxBodyBytes) : maxBodyBytes;
    return start(std::move(request.url), {}, request.timeoutMs, limit, std::move(listener), std::move(owner), false);
}

int Network::download(LifeToken owner, DownloadRequest request, HttpListener listener) {
    return start(std::move(request.url), std::move(request.fileName), request.timeoutMs, maxDownloadBytes,
                 std::move(listener), std::move(owner), true);
}

int Network::start(std::string url, std::string fileName, double timeoutMs, long limit, HttpListener listener,
                   LifeToken owner, bool isDownload) {
    const int id = impl_->nextId++;
    const long born = frameNow();
    if (observer_) observer_(url);
    auto refuse = [&](std::string why) {
        HttpAnswer answer;
        answer.error = std::move(why);
        answer.url = url;
        impl_->ended.push_back({id, std::move(answer), std::move(listener), std::move(owner), born});
        return id;
    };
    if (!isWebAddress(url)) return refuse("not an http or https address");
    if (isDownload && !isPlainFileName(fileName)) return refuse("not a plain file name");
    CURLM* multi = impl_->multiHandle();
    CURL* easy = multi != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) return refuse("no transfer could be made");

    auto t = std::make_unique<Impl::Transfer>();
    t->id = id;
    t->isDownload = isDownload;
    t->url = std::move(url);
    t->fileName = std::move(fileName);
    t->limit = limit;
    t->listener = std::move(listener);
    t->owner = std::move(owner);
    t->bornFrame = born;
    t->easy = easy;
    const long ms = std::max(1L, static_cast<long>(timeoutMs));
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillomer");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        // The refusal goes to the listener and names the address: take them back from the transfer.
        url = std::move(t->url);
        listener = std::move(t->listener);
        owner = std::move(t->owner);
        return refuse("the transfer could not be started");
    }
    impl_->running.emplace(id, std::move(t));
    return id;
}

void Network::cancel(int id) {
    if (auto it = impl_->running.find(id); it != impl_->running.end()) {
        curl_multi_remove_handle(impl_->multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        impl_->running.erase(it);
    }
    auto& ended = impl_->ended;
    ended.erase(std::remove_if(ended.begin(), ended.end(), [id](const auto& e) { return e.id == id; }), ended.end());
    if (impl_->delivering) impl_->cancelled.insert(id);
}

void Network::poll() {
    ++polls_;
    const long now = frameNow();
    if (!impl_->running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(impl_->multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            Impl::Transfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
            curl_multi_remove_handle(impl_->multi, easy);
            if (transfer == nullptr) continue;
            const int id = transfer->id;
            impl_->finish(*transfer, code);
            curl_easy_cleanup(easy);
            impl_->running.erase(id);
        }
    }
    // What a call of this frame started waits for the next one, even when it has already ended.
    std::vector<Impl::Ended> due;
    std::vector<Impl::Ended> later;
    for (auto& e : impl_->ended) (e.bornFrame < now ? due : later).push_back(std::move(e));
    impl_->ended = std::move(later);
    // Listeners may start or cancel transfers; what they start answers in a later frame.
    impl_->delivering = true;
    for (auto& e : due) {
        if (!e.owner.alive()) continue;
        if (impl_->cancelled.contains(e.id)) continue;
        if (e.listener) e.listener(e.answer);
    }
    impl_->delivering = false;
    impl_->cancelled.clear();
}

std::size_t Network::pending() const {
    return impl_->running.size() + impl_->ended.size();
}

}  // namespace platform
