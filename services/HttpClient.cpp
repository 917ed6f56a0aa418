/*
 * Runs HTTP requests on the worker's thread through a libcurl opened at run time, and hands the
 * answers to the main thread's queue. Send queues a job that calls StartLibrary and then Perform;
 * this order matters, because Perform refuses everything while up is false. Perform blocks in
 * easy_perform while TakeHeader, TakeBody and Progress work on one Transfer, then turns the
 * libcurl code and the flags they left into an HttpResponse. The atomic stopping flag crosses the
 * threads: Stop sets it, Progress reads it to abort a transfer, and Send's job reads it to drop
 * the answer.
 */
#include "services/HttpClient.h"

// Calls go through the table below, so the header's checking macros stay out.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/MainThreadQueue.h"
#include "engine/util/SharedLibrary.h"

namespace {

// libcurl and the many libraries it brings are opened by the client's own thread before the
// first job handed to it, not by the loader (nor a new client) before the game's first frame.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The pointer types are taken from the curl header's own declarations, so a call through the table
// is checked against the real signature. The pointers stay null until Open finds them, and a
// missing function ends the search early, so nothing here may be called before Open has returned
// true.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

    // True when the library opened with every function; it stays open for the process.
    bool Open() {
        static engine::SharedLibrary library(kCurlLibrary);
        auto find = [](auto& function, const char* name) { return library.Find(function, name); };
        return find(global_init, "curl_global_init") && find(easy_init, "curl_easy_init") &&
               find(easy_setopt, "curl_easy_setopt") && find(easy_perform, "curl_easy_perform") &&
               find(easy_getinfo, "curl_easy_getinfo") && find(easy_cleanup, "curl_easy_cleanup") &&
               find(easy_strerror, "curl_easy_strerror") && find(slist_append, "curl_slist_append") &&
               find(slist_free_all, "curl_slist_free_all");
    }
};

CurlLibrary libcurl;

// What the libcurl callbacks share during one transfer. The pointers are borrowed from Perform,
// whose locals outlive easy_perform.
struct Transfer {
    const HttpRequest* request;
    HttpResponse* response;
    const std::atomic<bool>* stopping;
    bool refusedByReceiver = false;
    // Starts at -1 so that a first count of 0 bytes still differs and is reported.
    int64_t lastReported = -1;
};

// libcurl takes any return value other than the number of bytes offered as a write error and ends
// the transfer. The flags set before each return of 0 let Perform tell the two reasons apart.
size_t TakeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->request->onData) {
        if (!transfer->request->onData(data, bytes)) {
            transfer->refusedByReceiver = true;
            return 0;
        }
        return bytes;
    }
    // Checked before the append, so the body never grows past maxBytes. With a limit of 10 and 8
    // bytes held, a piece of 2 fits exactly, while a piece of 3 makes 11 and is turned away whole.
    if (transfer->response->body.size() + bytes > transfer->request->maxBytes) {
        transfer->response->tooLarge = true;
        return 0;
    }
    transfer->response->body.append(data, bytes);
    return bytes;
}

// One "Name: value" line of the answer; names are kept in lower case, values without the blanks
// around them.
size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    const size_t colon = line.find(':');
    // The status line and the blank line that ends the headers usually have no colon; they are
    // passed over, but still count as taken.
    if (colon == std::string::npos) return bytes;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t begin = line.find_first_not_of(" \t", colon + 1);
    const size_t end = line.find_last_not_of(" \t\r\n");
    // For "ETag: abc\r\n" begin is 6 and end is 8, which gives "abc". For "X:\r\n" begin lands on
    // the \r at 2 and end on the colon at 1, so the value is empty. A later line with the same
    // name replaces the earlier value.
    transfer->response->headers[name] = begin == std::string::npos || end < begin ? "" : line.substr(begin, end - begin + 1);
    return bytes;
}

int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    // A non-zero return makes libcurl abort, which is how Stop reaches a transfer that is already
    // running.
    if (*transfer->stopping) return 1;
    // libcurl calls this often, even when nothing has moved, so only a changed count is posted.
    // The callback is copied because the request may be gone by the time the main thread runs the
    // report.
    if (transfer->request->onProgress && now != transfer->lastReported) {
        transfer->lastReported = now;
        auto report = transfer->request->onProgress;
        const int64_t done = now;
        const int64_t all = total;
        engine::MainThreadQueue::Post([report, done, all] { report(done, all); });
    }
    return 0;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { Stop(); }

void HttpClient::Stop() {
    // The flag goes up before the worker is stopped, so that a running transfer ends at its next
    // Progress call instead of lasting until its time-out.
    stopping = true;
    worker.Stop();
}

bool HttpClient::IsAllowedUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const size_t n = std::char_traits<char>::length(scheme);
        // The scheme alone is refused, and so is a third slash right after it, since neither
        // leaves room for a host.
        if (StartsWithIgnoringCase(url, scheme) && url.size() > n && url[n] != '/') return true;
    }
    return false;
}

std::string HttpClient::Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    // The byte is read as unsigned so that c >> 4 stays within 0 to 15 for bytes above 0x7F too. A
    // space, 0x20, becomes %20.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0xF];
        }
    }
    return escaped;
}

// On the client's thread, before each job: the first one opens libcurl, so that neither the
// game's start nor a client that never sends waits for it.
void HttpClient::StartLibrary() {
    static std::once_flag once;
    static bool started = false;
    // The outcome is shared by all clients in the process, and a failed start is remembered as
    // well: call_once does not try again after the lambda has returned.
    std::call_once(once, [] { started = libcurl.Open() && libcurl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    up = started;
}

void HttpClient::RunOnClientThread(std::function<void()> job) {
    worker.Run([this, job = std::move(job)] {
        StartLibrary();
        job();
    });
}

void HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    // Held by a shared pointer so that copies of the job do not copy the request and its body.
    auto shared = std::make_shared<HttpRequest>(std::move(request));
    const bool queued = worker.Run([this, shared, done] {
        StartLibrary();
        HttpResponse response = Perform(*shared);
        if (stopping || !done) return;
        engine::MainThreadQueue::Post([done, response = std::move(response)] { done(response); });
    });
    // When the worker does not take the job, done still hears of it through the queue, with status
    // 0 and an error.
    if (!queued && done) {
        HttpResponse refused;
        refused.error = "the HTTP client has stopped";
        engine::MainThreadQueue::Post([done, refused] { done(refused); });
    }
}

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    HttpResponse response;
    // Without this check the calls below could go through null pointers.
    if (!up) {
        response.error = "libcurl did not start";
        return response;
    }
    if (!IsAllowedUrl(request.url)) {
        response.error = "not an http or https address";
        return response;
    }
    CURL* curl = libcurl.easy_init();
    if (!curl) {
        response.error = "libcurl could not make a request";
        return response;
    }
    Transfer transfer{&request, &response, &stopping};
    char errorText[CURL_ERROR_SIZE] = {};
    libcurl.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // IsAllowedUrl has seen only the first address; these two options hold redirects to the same
    // schemes.
    libcurl.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    libcurl.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    libcurl.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    libcurl.easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for its time-outs, which does not suit a process with
    // several threads.
    libcurl.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An error status never reaches onData, and its body is dropped unless the caller reads it.
    libcurl.easy_setopt(curl, CURLOPT_FAILONERROR, request.keepErrorBody ? 0L : 1L);
    // libcurl reads a time-out of 0 as no limit, so the least value passed is 1 ms. Connecting
    // gets at most 5 seconds of the whole: 10000 gives 5000, 2000 gives 2000.
    libcurl.easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, request.timeoutMs));
    libcurl.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::min(request.timeoutMs, 5000L)));
    libcurl.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    libcurl.easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
    libcurl.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress is called only with this switched off, and stopping a transfer depends on it.
    libcurl.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    libcurl.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    libcurl.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    libcurl.easy_setopt(curl, CURLOPT_USERAGENT, "BrisolaKitchen");
    // Lets libcurl refuse a body by its announced length before taking it; TakeBody counts the
    // bytes when no length was announced.
    if (!request.onData) libcurl.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    libcurl.easy_setopt(curl, CURLOPT_HEADERFUNCTION, TakeHeader);
    libcurl.easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // POSTFIELDS makes libcurl send a body and CUSTOMREQUEST sets the verb. The body is not
    // copied, so the request must live until easy_perform returns, and the explicit size lets it
    // hold zero bytes. A method not named in these branches goes out as a GET.
    if (request.method == "PUT" || request.method == "PATCH" || request.method == "POST") {
        libcurl.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        libcurl.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        libcurl.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method == "DELETE") {
        libcurl.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    }
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) headers = libcurl.slist_append(headers, header.c_str());
    if (headers) libcurl.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = libcurl.easy_perform(curl);
    long status = 0;
    // The status is read before the cleanup frees the handle, and the header list is freed only
    // after the handle that uses it.
    libcurl.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    libcurl.easy_cleanup(curl);
    libcurl.slist_free_all(headers);

    response.status = status;
    // With FAILONERROR a status of 400 or more comes back as CURLE_HTTP_RETURNED_ERROR. That is
    // still an answer, so transferred is set and the error names the status.
    if (code == CURLE_OK || code == CURLE_HTTP_RETURNED_ERROR) {
        response.transferred = true;
        if (status < 200 || status >= 300) response.error = "HTTP status " + std::to_string(status);
    } else if (response.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.tooLarge = true;
        response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (transfer.refusedByReceiver) {
        response.error = "the receiver stopped the transfer";
    } else if (stopping) {
        response.error = "the HTTP client has stopped";
    } else {
        response.error = errorText[0] ? std::string(errorText) : std::string(libcurl.easy_strerror(code));
    }
    return response;
}
