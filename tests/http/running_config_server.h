// The reference configuration server in the test's own process, on a free loopback port, serving from a
// thread of its own, with the lines it logs kept for the test.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "config_server.h"

namespace vantoro::testing {

class RunningServer {
public:
    explicit RunningServer(const std::string& config, std::optional<TlsFiles> tls = std::nullopt,
                           ServerLimits limits = {})
        : server_(
              parseServerConfig(config), [this](const std::string& line) { keep(line); }, std::move(tls),
              std::move(limits)) {
        port_ = server_.bind("127.0.0.1", 0).value_or(0);
        thread_ = std::thread([this] { server_.serve(); });
    }
    ~RunningServer() {
        server_.stop();
        thread_.join();
    }

    [[nodiscard]] std::string url(std::string_view path) const {
        return std::string(server_.tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
               std::string(path);
    }
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] ConfigServer& server() { return server_; }
    [[nodiscard]] std::vector<std::string> lines() {
        const std::lock_guard lock(lock_);
        return lines_;
    }

private:
    void keep(const std::string& line) {
        const std::lock_guard lock(lock_);
        lines_.push_back(line);
    }

    std::mutex lock_;
    std::vector<std::string> lines_;
    ConfigServer server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace vantoro::testing
