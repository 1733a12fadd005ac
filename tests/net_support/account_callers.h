#pragma once

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net_support/real_time.h"
#include "platform/base/log.h"
#include "platform/base/temp_folder.h"
#include "platform/engine/engine.h"
#include "platform/net/accounts.h"
#include "platform/net/accounts_api.h"

// Those who call the account server: a real game, and crowds of bare connections.
namespace vandrell {

/// A bare connection from 127.0.0.`host`, another address than the games', that has begun a
/// request or, given nothing to open with, stays silent.
class Dawdler {
public:
    explicit Dawdler(std::uint16_t port, std::uint32_t host = 2,
                     std::string_view opening = "POST /login HTTP/1.1\r\n") {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK - 1 + host)}};
        const auto* end = reinterpret_cast<const sockaddr*>(&address);
        EXPECT_EQ(bind(handle_, end, sizeof address), 0);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        EXPECT_EQ(connect(handle_, end, sizeof address), 0);
        if (!opening.empty()) Says(opening);
    }
    ~Dawdler() { close(handle_); }
    Dawdler(const Dawdler&) = delete;
    Dawdler& operator=(const Dawdler&) = delete;
    /// False once the server has hung up.
    bool Says(std::string_view text) const {
        return send(handle_, text.data(), text.size(), MSG_NOSIGNAL) > 0;
    }
    int Handle() const { return handle_; }
    /// Asks without waiting.
    bool HungUp() const {
        char byte = 0;
        return recv(handle_, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int handle_ = socket(AF_INET, SOCK_STREAM, 0);
};

/// A game that asks, and waits for the answer: "" for success, or the error.
class Asker {
public:
    explicit Asker(const std::string& server, const std::string& authority = "")
        : world_(MakeWorld({}, {.server = server, .serverAuthority = authority})) {}

    Accounts& Service() { return world_->Use<Accounts>(); }
    std::string Create(const NewAccount& account) {
        Service().Create(account, Keep());
        return Await();
    }
    std::string LogIn(const std::string& name, const std::string& password) {
        Service().LogIn(name, password, Keep());
        return Await();
    }
    std::int64_t Frames() const { return world_->Frame(); }

private:
    Accounts::Reply Keep() {
        answer_.reset();
        return [this](bool success, const std::string& error) {
            EXPECT_EQ(success, error.empty());
            answer_ = error;
        };
    }
    std::string Await() {
        const bool answered = Eventually([this] {
            world_->RunFrame();
            return answer_.has_value();
        });
        return answered ? *answer_ : "no answer";
    }

    std::unique_ptr<World> world_;
    std::optional<std::string> answer_;
};

inline std::string PostOf(const char* path, const std::string& body) {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: a\r\nContent-Type: {}\r\nContent-Length: {}\r\n\r\n{}", path,
        accounts_api::kContentType, body.size(), body);
}

/// Attackers from addresses of their own, 127.0.0.1 + `firstHost` - 1 and on (127.0.1.2 by
/// default), with `connections` each. Every
/// connection says `opening` as soon as it is open, and opens again once the server hangs up or,
/// with `hangUpOnAnswer`, says anything at all. It runs on a thread of its own until it goes.
class Crowd {
public:
    struct Plan {
        std::uint32_t firstHost = 258;
        std::uint32_t addresses = 32;
        int connections = 8;
        std::string opening;
        bool hangUpOnAnswer = false;
        /// The addresses open their connections one each in turn, rather than each its share at
        /// once, so that none holds more than the next.
        bool inTurn = false;
    };

    Crowd(std::uint16_t port, Plan plan) : port_(port), plan_(std::move(plan)) {
        // Thousands of connections need more open files than a program is given at first.
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
    /// Connections opened so far.
    int Opened() const { return opened_; }

private:
    struct Attacker {
        int socket = -1;
        std::uint32_t host;
        bool connecting = false;
    };

    void Open(Attacker& each) {
        if (each.socket >= 0) close(each.socket);
        each.socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // A reset rather than a wait in TIME_WAIT, so that the ports last.
        const linger abrupt{.l_onoff = 1, .l_linger = 0};
        setsockopt(each.socket, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(each.host)}};
        bind(each.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port_);
        connect(each.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        each.connecting = true;
        ++opened_;
    }

    void Run(const std::stop_token& stop) {
        std::vector<Attacker> crowd;
        const auto total = plan_.addresses * static_cast<std::uint32_t>(plan_.connections);
        for (std::uint32_t n = 0; n < total; ++n) {
            const std::uint32_t i = plan_.inTurn ? n % plan_.addresses : n / plan_.connections;
            crowd.push_back({.host = INADDR_LOOPBACK - 1 + plan_.firstHost + i});
        }
        for (Attacker& each : crowd) Open(each);
        std::vector<pollfd> events;
        while (!stop.stop_requested()) {
            events.clear();
            for (const Attacker& each : crowd) {
                events.push_back(
                    {.fd = each.socket, .events = short(each.connecting ? POLLOUT : POLLIN)});
            }
            poll(events.data(), events.size(), 20);
            for (std::size_t i = 0; i < crowd.size(); ++i) {
                Attacker& each = crowd[i];
                if (events[i].revents == 0) continue;
                if (each.connecting && (events[i].revents & POLLOUT)) {
                    each.connecting = false;
                    if (send(each.socket, plan_.opening.data(), plan_.opening.size(),
                             MSG_NOSIGNAL) >= 0) {
                        continue;
                    }
                }
                char bytes[4096];
                const ssize_t got = recv(each.socket, bytes, sizeof bytes, 0);
                if (got <= 0 || plan_.hangUpOnAnswer) Open(each);
            }
        }
        for (const Attacker& each : crowd) close(each.socket);
    }

    const std::uint16_t port_;
    const Plan plan_;
    std::atomic<int> opened_ = 0;
    std::jthread thread_;
};

/// A self-signed certificate, and so its own authority.
struct Certificate {
    /// `rsaBits` of 0 gives a P-256 key, which is much cheaper to prove than an RSA one.
    explicit Certificate(const char* subjectAltName, unsigned rsaBits = 0) {
        EVP_PKEY* pair = rsaBits == 0 ? EVP_EC_gen("P-256") : EVP_RSA_gen(rsaBits);
        X509* x509 = X509_new();
        X509_set_version(x509, X509_VERSION_3);
        X509_gmtime_adj(X509_getm_notBefore(x509), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
        X509_set_pubkey(x509, pair);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
        X509_set_issuer_name(x509, X509_get_subject_name(x509));
        auto* names = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, subjectAltName);
        X509_add_ext(x509, names, -1);
        X509_sign(x509, pair, EVP_sha256());
        BIO* file = BIO_new_file(path.c_str(), "w");
        PEM_write_bio_X509(file, x509);
        PEM_write_bio_PrivateKey(file, pair, nullptr, nullptr, 0, nullptr, nullptr);
        BIO_free(file);
        X509_EXTENSION_free(names);
        X509_free(x509);
        EVP_PKEY_free(pair);
    }
    TempFolder folder;
    std::string path = folder.Path() + "/both.pem";
};

/// The first thing that a client says over TLS, as an attacker would record it and say again.
inline std::string RecordedClientHello() {
    const std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_client_method()),
                                                               &SSL_CTX_free);
    const std::unique_ptr<SSL, void (*)(SSL*)> session(SSL_new(context.get()), &SSL_free);
    BIO* in = BIO_new(BIO_s_mem());
    BIO* out = BIO_new(BIO_s_mem());
    SSL_set_bio(session.get(), in, out);
    SSL_connect(session.get());
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(out, &bytes);
    return {bytes, static_cast<std::size_t>(size)};
}

}  // namespace vandrell
