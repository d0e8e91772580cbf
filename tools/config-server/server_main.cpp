/*
 * Runs the configuration server from its command line to its exit code. runConfigServer reads and
 * checks the flags, loads the configuration and builds the server, starts SignalWatch, binds the
 * address and then serves until it is stopped. SignalWatch has a thread of its own that calls
 * stop() or reloadConfig on the same server while the main thread is serving. That order matters:
 * the signals must be blocked before other threads start, and the server must outlive the watch.
 */
#include "server_main.h"

#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "config_server.h"
#include "vantoro_version.h"

namespace vantoro {
namespace {

// The parser writes straight into these fields. The defaults of port and bindAddress also appear
// in the help text; empty tlsCert and tlsKey mean plain HTTP.
struct Options {
    int port = 8080;
    std::string bindAddress = "0.0.0.0";
    std::string configFile;
    std::string tlsCert;
    std::string tlsKey;
};

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    // Serving threads stamp their lines outside the log lock, so each call needs its own tm; plain
    // gmtime would share one between them.
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    // Builds the string from a pointer and a length: strftime returns the characters it wrote, so
    // the unused rest of the buffer stays out.
    return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts)};
}

// Stops the server on SIGINT or SIGTERM and reloads its file on SIGHUP. The signals are blocked before
// the server starts its workers, so only this thread ever takes them.
class SignalWatch {
public:
    // Keeps a reference to the server, which must therefore outlive this object. The reload
    // function runs on the watch thread, not on the one that constructs this.
    SignalWatch(ConfigServer& server, std::function<void()> reload) {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        sigaddset(&signals_, SIGHUP);
        // Has to come before the thread below: a new thread inherits the mask of its creator, and
        // sigtimedwait needs the signals blocked.
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
        thread_ = std::thread([this, &server, reload = std::move(reload)] {
            // A tenth of a second, the longest an idle watch takes to notice done_, and so about
            // the longest the destructor waits for it.
            const timespec tick{0, 100'000'000};
            while (!done_) {
                // Gives -1 when the tick passes without a signal; neither branch takes that, and
                // the loop looks at done_ again.
                const int signal = sigtimedwait(&signals_, nullptr, &tick);
                if (signal == SIGHUP) {
                    reload();
                } else if (signal > 0) {
                    server.stop();
                    return;
                }
            }
        });
    }
    // The thread uses signals_ and done_, so it is joined before they go away. The signals are
    // unblocked only after that, and for the destroying thread alone.
    ~SignalWatch() {
        done_ = true;
        thread_.join();
        pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    sigset_t signals_{};
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

}  // namespace

bool reloadConfig(ConfigServer& server, const std::string& file, std::ostream& err) {
    try {
        // The file is read and checked in full before replaceConfig is called, so a refused one
        // does not reach the server.
        server.replaceConfig(loadServerConfig(file));
    } catch (const ConfigError& e) {
        err << "vantoro-config-server: kept the running configuration, since " << e.what() << '\n';
        return false;
    }
    err << "vantoro-config-server: reloaded " << file << '\n';
    return true;
}

int runConfigServer(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options o;
    CLI::App app{"Reference configuration server for Vantoro: ad network orders, start-up address test, friend link",
                 "vantoro-config-server"};
    app.set_version_flag("--version", "vantoro-config-server " VANTORO_VERSION, "Print the version and exit");
    app.add_option("--config", o.configFile, "JSON file of orders and the interstitial mode")->required();
    app.add_option("--port", o.port, "Port to listen on; 0 picks a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--bind", o.bindAddress, "Address to listen on")->capture_default_str();
    app.add_option("--tls-cert", o.tlsCert, "PEM certificate chain; serves HTTPS together with --tls-key");
    app.add_option("--tls-key", o.tlsKey, "PEM private key of --tls-cert");
    try {
        // The help and version exceptions derive from ParseError, so their handlers must stay
        // ahead of its own; otherwise --help would exit with 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "vantoro-config-server: " << e.what() << '\n';
        return 2;
    }
    // True when exactly one of the two was given.
    if (o.tlsCert.empty() != o.tlsKey.empty()) {
        err << "vantoro-config-server: --tls-cert and --tls-key go together: give both for HTTPS, or neither\n";
        return 2;
    }
    if (o.bindAddress.empty()) {
        err << "vantoro-config-server: --bind needs an address, such as 127.0.0.1 or 0.0.0.0 for every one\n";
        return 2;
    }

    std::mutex logLock;
    // Each line is made whole before the lock and written in one go, so the serving threads wait on
    // each other only for the write.
    auto log = [&out, &logLock](const std::string& line) {
        const std::string text = utcNow() + ' ' + line + '\n';
        const std::lock_guard lock(logLock);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
    };
    // Declared after the log and its lock and before the signal watch. Locals are destroyed in
    // reverse, so the watch thread has ended before the server goes, and the lock that log refers
    // to outlives both.
    std::optional<ConfigServer> server;
    try {
        std::optional<TlsFiles> tls;
        // Testing the certificate is enough, as the check above made sure that the key came with
        // it.
        if (!o.tlsCert.empty()) tls = TlsFiles{o.tlsCert, o.tlsKey};
        server.emplace(loadServerConfig(o.configFile), log, tls);
    } catch (const ConfigError& e) {
        err << "vantoro-config-server: " << e.what() << '\n';
        return 2;
    }
    // Before the start-up line, so a service manager that reloads as soon as the server is up never
    // meets SIGHUP's default action, which would end the process.
    const SignalWatch signals(*server, [&] { (void)reloadConfig(*server, o.configFile, err); });
    const auto port = server->bind(o.bindAddress, o.port);
    if (!port) {
        err << "vantoro-config-server: cannot listen on " << o.bindAddress << " port " << o.port
            << ": the address is taken or not this machine's\n";
        return 1;
    }
    // Prints the port that bind() returned, not o.port, which is 0 when a free one was asked for.
    err << "vantoro-config-server: serving " << (server->tls() ? "https" : "http") << "://" << o.bindAddress << ':'
        << *port << " from " << o.configFile << '\n';
    if (!server->serve()) {
        err << "vantoro-config-server: the server stopped by an error\n";
        return 1;
    }
    err << "vantoro-config-server: stopped\n";
    return 0;
}

}  // namespace vantoro
