/*
 * Runs the local endpoints that HTTP tests connect to, and makes their TLS certificates. The plain
 * sockets share one helper that binds a free port, and differ in whether they listen, accept or
 * answer. The two classes with a thread end it in their destructors by first unblocking its wait
 * and then joining. Certificates come from running openssl on config files written to a scratch
 * folder.
 */
#include "http/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace vantoro::testing {
namespace {

std::string loopbackUrl(std::string_view scheme, int port, std::string_view path) {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + std::string(path);
}

// A TCP socket bound to a free loopback port; `port` receives the number.
int boundSocket(int& port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw std::runtime_error("no socket");
    // Zeroed, so the port is 0 and the kernel picks a free one; getsockname() then reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(s);
        throw std::runtime_error("no loopback port");
    }
    port = ntohs(address.sin_port);
    return s;
}

// The command's output is discarded, so the exception's text is the only trace of which call
// failed.
void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("openssl failed: " + command);
}

}  // namespace

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), tls_(true) {
    if (!server_->is_valid()) throw std::runtime_error("the test certificate was not accepted");
}

LoopbackServer::~LoopbackServer() {
    server_->stop();
    // The thread is not joinable if start() was never called or threw before creating it.
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::start() {
    // Binding happens on the calling thread, so url() and port() are valid once start() returns
    // and a bind failure reaches the test as an exception.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no loopback port for the test server");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Ends the wait in start() if listening fails at once and is_running() never turns true.
        listenEnded_ = true;
    });
    // A stop() that came before the server runs would be lost and leave the destructor's join waiting.
    while (!server_->is_running() && !listenEnded_) std::this_thread::yield();
}

std::string LoopbackServer::url(std::string_view path) const {
    return loopbackUrl(tls_ ? "https" : "http", port_, path);
}

// The kernel completes connections on a listening socket without an accept(), so a client connects
// and then waits for a reply that does not come.
SilentListener::SilentListener() : socket_(boundSocket(port_)) { ::listen(socket_, 16); }

SilentListener::~SilentListener() { ::close(socket_); }

std::string SilentListener::url(std::string_view path) const { return loopbackUrl("http", port_, path); }

// Staying bound keeps other programs from taking the port and answering on it.
RefusingPort::RefusingPort() : socket_(boundSocket(port_)) {}

RefusingPort::~RefusingPort() { ::close(socket_); }

std::string RefusingPort::url(std::string_view path) const { return loopbackUrl("http", port_, path); }

RecordingProxy::RecordingProxy() : socket_(boundSocket(port_)) {
    ::listen(socket_, 16);
    // Started after listen(), so accept() has a listening socket and clients can connect as soon
    // as the constructor returns.
    thread_ = std::thread([this] { serve(); });
}

RecordingProxy::~RecordingProxy() {
    // Wakes the accept() the thread is waiting in.
    ::shutdown(socket_, SHUT_RDWR);
    // The join comes before the close, so the descriptor number cannot be reused while the thread
    // may still call accept() on it.
    thread_.join();
    ::close(socket_);
}

std::string RecordingProxy::url() const { return loopbackUrl("http", port_, ""); }

void RecordingProxy::serve() {
    constexpr std::string_view kReply = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    for (;;) {
        const int client = ::accept(socket_, nullptr, nullptr);
        if (client < 0 && errno == EINTR) continue;
        // The normal way out: the destructor's shutdown() makes accept() fail. An interrupting
        // signal is retried above instead.
        if (client < 0) return;
        // Counted before the reply is sent, so a client that has received its 502 is already in
        // connections().
        ++connections_;
        char head[4096];
        // A single read waits for the request to arrive; its content does not matter, as the
        // answer is the same for all.
        static_cast<void>(::recv(client, head, sizeof head, 0));
        // MSG_NOSIGNAL turns a client that has already hung up into an error return instead of a
        // SIGPIPE that would end the test process.
        static_cast<void>(::send(client, kReply.data(), kReply.size(), MSG_NOSIGNAL));
        ::close(client);
    }
}

TestCertificates::TestCertificates() {
    const std::string dir = dir_.path().string() + "/";
    caFile_ = dir + "ca.crt";
    caKey_ = dir + "ca.key";
    const auto config =
        dir_.write("ca.cnf",
                   "[req]\ndistinguished_name = dn\nprompt = no\nx509_extensions = ca\n"
                   "[dn]\nCN = Vantoro Test CA\n"
                   "[ca]\nbasicConstraints = critical,CA:TRUE\nkeyUsage = critical,keyCertSign,cRLSign\n"
                   "subjectKeyIdentifier = hash\n");
    // -nodes leaves the key without a passphrase and the config turns prompts off, so openssl
    // never waits for input.
    run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -config " + config.string() +
        " -keyout " + caKey_ + " -out " + caFile_);
}

// Makes a key and signing request, then has the CA sign it. The name serves as file stem, common
// name and part of a shell command, so it must be a plain word; "server" yields server.crt and
// server.key in the scratch folder. Reusing a name overwrites the earlier files.
TestCertificates::Issued TestCertificates::issue(const std::string& name, const std::string& altNames) {
    const std::string base = dir_.path().string() + "/" + name;
    const auto request =
        dir_.write(name + ".cnf", "[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = " + name + "\n");
    const auto extensions =
        dir_.write(name + ".ext", "subjectAltName = " + altNames +
                                      "\nbasicConstraints = CA:FALSE\n"
                                      "keyUsage = digitalSignature\nextendedKeyUsage = serverAuth\n");
    run("openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -config " + request.string() +
        " -keyout " + base + ".key -out " + base + ".csr");
    // The extensions are given at signing, since the request itself carries none; without them the
    // certificate would have no alternative names to match a host against.
    run("openssl x509 -req -days 2 -in " + base + ".csr -CA " + caFile_ + " -CAkey " + caKey_ +
        " -CAcreateserial -extfile " + extensions.string() + " -out " + base + ".crt");
    return {base + ".crt", base + ".key"};
}

// Finishes the transfers first and polls second, so that one poll can deliver them all. An empty
// list counts as done.
bool pollUntilDone(HttpClient& client, const std::vector<std::shared_ptr<HttpCall>>& calls) {
    client.finishInFlight();
    client.poll();
    return std::all_of(calls.begin(), calls.end(), [](const auto& c) { return c->done(); });
}

}  // namespace vantoro::testing
