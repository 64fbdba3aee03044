#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port) for the update tests: answers each
// request from a function, records what it saw, and can speak TLS with a throwaway
// self-signed certificate.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct CannedAnswer {
    CannedAnswer(int status = 200, std::string reason = "OK", std::string content_type = "application/json",
                 std::string body = "", std::vector<std::string> headers = {}, bool send_length = true)
        : status(status),
          reason(std::move(reason)),
          content_type(std::move(content_type)),
          body(std::move(body)),
          headers(std::move(headers)),
          send_length(send_length) {}
    int status;
    std::string reason;
    std::string content_type;
    std::string body;
    std::vector<std::string> headers;  // further "Name: value" lines
    bool send_length;                  // false: the body ends with the connection
};

struct SeenRequest {
    std::string method;
    std::string target;                          // as on the request line (absolute through a proxy)
    std::map<std::string, std::string> headers;  // names in lower case
};

class LoopbackHttpServer {
public:
    using Handler = std::function<CannedAnswer(const SeenRequest&)>;

    explicit LoopbackHttpServer(Handler handler, bool tls = false) : handler_(std::move(handler)) {
        if (tls) make_tls_context();
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (::pipe(stop_pipe_) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
        acceptor_ = std::thread([this] { accept_loop(); });
    }

    ~LoopbackHttpServer() {
        stopping_ = true;
        char byte = 0;
        (void)!::write(stop_pipe_[1], &byte, 1);
        acceptor_.join();
        for (std::thread& connection : connections_) connection.join();
        ::close(listener_);
        ::close(stop_pipe_[0]);
        ::close(stop_pipe_[1]);
        if (tls_) SSL_CTX_free(tls_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<SeenRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void make_tls_context() {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        X509* certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
        tls_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(tls_, certificate);
        SSL_CTX_use_PrivateKey(tls_, key);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    void accept_loop() {
        while (!stopping_) {
            pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) break;
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            connections_.emplace_back([this, client] { serve(client); });
        }
    }

    // Waits for data or the stop; false on stop.
    bool wait_readable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        return ::poll(fds, 2, -1) > 0 && !(fds[1].revents & POLLIN);
    }

    void serve(int client) {
        SSL* ssl = nullptr;
        if (tls_) {
            ssl = SSL_new(tls_);
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) != 1) {
                SSL_free(ssl);
                ::close(client);
                return;
            }
        }
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (!ssl && !wait_readable(client)) break;
            int got =
                ssl ? SSL_read(ssl, buffer, sizeof buffer) : static_cast<int>(::read(client, buffer, sizeof buffer));
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        if (head.find("\r\n\r\n") != std::string::npos) answer(client, ssl, parse(head));
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        ::close(client);
    }

    static SeenRequest parse(const std::string& head) {
        SeenRequest request;
        std::size_t line_end = head.find("\r\n");
        std::string line = head.substr(0, line_end);
        std::size_t first = line.find(' ');
        std::size_t second = line.find(' ', first + 1);
        request.method = line.substr(0, first);
        request.target = line.substr(first + 1, second - first - 1);
        for (std::size_t at = line_end + 2; at < head.size();) {
            std::size_t end = head.find("\r\n", at);
            if (end == std::string::npos || end == at) break;
            std::string header = head.substr(at, end - at);
            std::size_t colon = header.find(':');
            std::string name = header.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t value = header.find_first_not_of(' ', colon + 1);
            request.headers[name] = value == std::string::npos ? "" : header.substr(value);
            at = end + 2;
        }
        return request;
    }

    void answer(int client, SSL* ssl, const SeenRequest& request) {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        CannedAnswer canned = handler_(request);
        std::string text = "HTTP/1.1 " + std::to_string(canned.status) + " " + canned.reason + "\r\n";
        if (canned.status != 204) {
            text += "Content-Type: " + canned.content_type + "\r\n";
            if (canned.send_length) text += "Content-Length: " + std::to_string(canned.body.size()) + "\r\n";
        }
        for (const std::string& header : canned.headers) text += header + "\r\n";
        text += "Connection: close\r\n\r\n";
        if (canned.status != 204) text += canned.body;
        std::size_t sent = 0;
        while (sent < text.size()) {
            int put = ssl ? SSL_write(ssl, text.data() + sent, static_cast<int>(text.size() - sent))
                          : static_cast<int>(::write(client, text.data() + sent, text.size() - sent));
            if (put <= 0) return;
            sent += static_cast<std::size_t>(put);
        }
    }

    Handler handler_;
    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    int stop_pipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> requests_;
};
