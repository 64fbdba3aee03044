/*
 * Performs one HTTP GET through libcurl and streams the body to the request's callbacks. A
 * Transfer shared with the write callback carries the request, the handle and the outcome. The
 * response head is read once: at the first body chunk, or after the transfer when there is no
 * body. on_head may stop the transfer at that point, and stopping counts as a result, while a
 * refused body chunk or a transport failure becomes an error text. The file also names status
 * codes, normalises URLs and extracts schemes.
 */
#include "updater/http_client.hpp"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

#include "updater/proxy_env.hpp"

namespace velto {
namespace {

void global_init() {
    static std::once_flag once;
    // Runs once per process however many threads call http_get, so concurrent first calls never
    // both run curl_global_init.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// stopped means on_head refused the response; body_failed means on_body refused a chunk. http_get
// answers differently for each.
struct Transfer {
    const HttpGet* request = nullptr;
    CURL* curl = nullptr;
    bool head_seen = false;
    HttpOutcome outcome;
    bool body_failed = false;
};

HttpResponseHead read_head(CURL* curl) {
    HttpResponseHead head;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &head.status);
    // Stays -1 when the size is unknown, and then content_length keeps its default.
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
        head.content_length = static_cast<std::uint64_t>(length);
    return head;
}

// Answers whether reading goes on.
bool see_head(Transfer& transfer) {
    // Later chunks only repeat the first answer, so on_head runs at most once per transfer.
    if (transfer.head_seen) return !transfer.outcome.stopped;
    transfer.head_seen = true;
    transfer.outcome.head = read_head(transfer.curl);
    if (transfer.request->on_head && !transfer.request->on_head(transfer.outcome.head)) transfer.outcome.stopped = true;
    return !transfer.outcome.stopped;
}

std::size_t on_write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t length = size * count;
    // Answering a count other than length makes libcurl abort the transfer with a write error.
    if (!see_head(transfer)) return 0;
    if (transfer.request->on_body && !transfer.request->on_body(std::string_view(data, length))) {
        transfer.body_failed = true;
        return 0;
    }
    return length;
}

std::string_view reason_phrase(long status) {
    switch (status) {
        case 100: return "Continue";
        case 101: return "Switching Protocols";
        case 102: return "Processing";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 203: return "Non Authoritative Information";
        case 204: return "No Content";
        case 205: return "Reset Content";
        case 206: return "Partial Content";
        case 207: return "Multi-Status";
        case 208: return "Already Reported";
        case 226: return "IM Used";
        case 300: return "Multiple Choices";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 305: return "Use Proxy";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 402: return "Payment Required";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 406: return "Not Acceptable";
        case 407: return "Proxy Authentication Required";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 418: return "I'm a teapot";
        case 421: return "Misdirected Request";
        case 422: return "Unprocessable Entity";
        case 423: return "Locked";
        case 424: return "Failed Dependency";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        case 506: return "Variant Also Negotiates";
        case 507: return "Insufficient Storage";
        case 508: return "Loop Detected";
        case 510: return "Not Extended";
        case 511: return "Network Authentication Required";
        // Any code not listed, such as 299, gets this text.
        default: return "<unknown status code>";
    }
}

using CurlUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

}  // namespace

// For 404 this gives "404 Not Found".
std::string status_text(long status) { return std::to_string(status) + " " + std::string(reason_phrase(status)); }

std::expected<std::string, std::string> parse_url(std::string_view text) {
    CurlUrl url(curl_url(), &curl_url_cleanup);
    if (!url) return std::unexpected("out of memory");
    // curl_url_set needs a NUL-terminated string, which a string_view need not be.
    std::string owned(text);
    if (CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), 0); code != CURLUE_OK)
        return std::unexpected(curl_url_strerror(code));
    char* normal = nullptr;
    // Reads the URL back in libcurl's normalised form. The buffer belongs to libcurl and is freed
    // with curl_free after copying.
    if (CURLUcode code = curl_url_get(url.get(), CURLUPART_URL, &normal, 0); code != CURLUE_OK)
        return std::unexpected(curl_url_strerror(code));
    std::string result(normal);
    curl_free(normal);
    return result;
}

std::string url_scheme(std::string_view url) {
    std::string scheme(url.substr(0, url.find(':')));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

std::expected<HttpOutcome, std::string> http_get(const HttpGet& request) {
    global_init();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return std::unexpected("failed to create the HTTP client");
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) headers = curl_slist_append(headers, header.c_str());
    // Owned for the whole function, since libcurl keeps using the list through curl_easy_perform.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> header_list(headers, &curl_slist_free_all);

    Transfer transfer;
    transfer.request = &request;
    transfer.curl = curl.get();
    // Filled by libcurl with detail on failure. It must outlive curl_easy_perform, which it does
    // on this stack frame.
    char error_buffer[CURL_ERROR_SIZE] = {};
    ProxyChoice proxy = proxy_for_scheme(url_scheme(request.url), &process_environment);

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets can be limited to https, and at most ten redirects are followed.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, request.https_redirects_only ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Always set, so libcurl never picks proxies from the environment on its own.
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.proxy.c_str());
    // Hosts matched by this list bypass the proxy chosen above.
    curl_easy_setopt(handle, CURLOPT_NOPROXY, proxy.no_proxy.c_str());
    // Keeps libcurl from using signals, which multithreaded programs need.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &on_write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);

    CURLcode code = curl_easy_perform(handle);
    // Checked before the code: stopping returns 0 from on_write, so perform reports a write error
    // that is not a failure here.
    if (transfer.outcome.stopped) return transfer.outcome;
    if (code != CURLE_OK) {
        // on_body refused a chunk; this is reported apart from transport errors.
        if (transfer.body_failed) return std::unexpected("error decoding response body");
        std::string message = curl_easy_strerror(code);
        if (error_buffer[0] != '\0') message += ": " + std::string(error_buffer);
        return std::unexpected("error sending request for url (" + request.url + "): " + message);
    }
    // A response with no body never called on_write, so this reads the head and runs on_head now.
    // It does nothing if the head was already seen.
    see_head(transfer);
    return transfer.outcome;
}

}  // namespace velto
