/*
 * Fetches a page over https from a server whose certificate is made at run time, to check that the
 * client verifies both who signed the certificate and which host it names. The server's
 * constructor writes the certificate to a file, and each fetch either passes that file to a new
 * client or leaves it out. The file therefore has to be written before the first fetch that names
 * it. One background thread takes the connections in turn while the test thread polls the client.
 */
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "net_server.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"
#include "platform/net/network.hpp"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// An https server on the loopback address with a certificate of its own, made for the test and
// naming only 127.0.0.1. Every connection gets the same small answer.
class TlsServer {
  public:
    // The steps build on each other: key, certificate, file, TLS context, listening socket. The
    // thread starts last because it uses the context and the socket at once.
    explicit TlsServer(const fs::path& certificateFile) {
        // A client that refuses the certificate hangs up while the server still writes.
        signal(SIGPIPE, SIG_IGN);
        key_ = EVP_RSA_gen(2048);
        cert_ = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Valid from a minute ago until an hour from now, so the start time already lies in the
        // past when the first client connects.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same, so the certificate is self-signed and no outside
        // authority stands behind it.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
        // The address is entered as an IP name, the kind compared when the host in a URL is an
        // address. "localhost" is not listed, although it leads to the same machine.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(cert_, san, -1);
        X509_EXTENSION_free(san);
        // Marks the certificate as an authority, so it can serve as its own root when a client is
        // given the file.
        X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &context, NID_basic_constraints, "critical,CA:TRUE");
        X509_add_ext(cert_, basic, -1);
        X509_EXTENSION_free(basic);
        // The signature covers all the fields above, so anything set after this line would make it
        // invalid.
        X509_sign(cert_, key_, EVP_sha256());
        if (FILE* out = std::fopen(certificateFile.c_str(), "w")) {
            PEM_write_X509(out, cert_);
            std::fclose(out);
        }
        ssl_ = SSL_CTX_new(TLS_server_method());
        // The context takes references of its own to the certificate and the key, which is why the
        // destructor frees all three.
        SSL_CTX_use_certificate(ssl_, cert_);
        SSL_CTX_use_PrivateKey(ssl_, key_);

        listener_ = listenOnLoopback(port_);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread must be joined before anything is released, since it uses the socket and the
    // context. An idle accept returns within about 20 ms, so it soon sees the flag.
    ~TlsServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
        SSL_CTX_free(ssl_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    [[nodiscard]] int port() const { return port_; }

  private:
    void serve() {
        while (!stop_) {
            const int client = acceptSoon(listener_);
            if (client < 0) continue;
            // A client that connects and then says nothing would otherwise block this single
            // thread, and with it the join in the destructor.
            timeval limit{2, 0};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            SSL* s = SSL_new(ssl_);
            SSL_set_fd(s, client);
            // Only a completed handshake gets the answer; after a failed one the connection is
            // just closed.
            if (SSL_accept(s) == 1) {
                char buffer[4096];
                SSL_read(s, buffer, sizeof buffer);
                const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecure";
                // The size minus one leaves out the terminating zero. The stated length of 6
                // matches "secure".
                SSL_write(s, answer, sizeof answer - 1);
                SSL_shutdown(s);
            }
            SSL_free(s);
            // SSL_set_fd does not hand over the descriptor, so SSL_free leaves it open.
            close(client);
        }
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* ssl_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(NetworkTls, CertificatesAndHostNamesAreVerified) {
    const fs::path root = fs::temp_directory_path() / ("net-tls-" + std::to_string(::getpid()));
    fs::create_directories(root);
    Files files(FolderPaths{root, root, root, root}, nullptr);
    TlsServer server(root / "server.pem");
    const std::string port = std::to_string(server.port());

    auto fetch = [&](const std::string& url, const std::string& trusted) {
        // A new client for each fetch keeps a certificate file set for one from counting in the
        // next.
        Network network(files);
        if (!trusted.empty()) network.setCertificateFile(trusted);
        std::optional<HttpAnswer> got;
        Lifetime owner;
        network.get(owner.token(), {.url = url, .timeoutMs = 4000}, [&](const HttpAnswer& a) { got = a; });
        // One second longer than the request's own 4000 ms, so the client's timeout is reported
        // before this loop gives up.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!got && std::chrono::steady_clock::now() < until) {
            network.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return got.value_or(HttpAnswer{});
    };
    // A certificate nobody vouches for is refused.
    const auto untrusted = fetch("https://127.0.0.1:" + port + "/", "");
    EXPECT_FALSE(untrusted.ok);
    EXPECT_TRUE(untrusted.body.empty());
    // Trusted, it is accepted, but only for the name it was made for.
    const auto trusted = fetch("https://127.0.0.1:" + port + "/", (root / "server.pem").string());
    EXPECT_TRUE(trusted.ok) << trusted.error;
    EXPECT_EQ(trusted.body, "secure");
    // Server and certificate file are the same as in the fetch before; only the host name differs,
    // so the refusal must come from the name check.
    const auto otherName = fetch("https://localhost:" + port + "/", (root / "server.pem").string());
    EXPECT_FALSE(otherName.ok);
    fs::remove_all(root);
}

}  // namespace
}  // namespace platform::testing
