// The configuration server as its service runs it: the real binary, told by signals. SIGHUP with a good
// file brings the new answers, a bad file keeps the old ones with one line why, and a connection opened
// before the reload is served after it; a log nobody reads holds up neither requests nor SIGTERM; a low
// descriptor limit lowers the connection limit, with a line that says so. Every wait is on the server's
// own output or reply, or a bounded poll of its exit.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "http_daemon.h"
#include "support/run_binary.h"

extern char** environ;

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr auto kFirst = R"({"banner": [4, 6, 3], "interstitial": [3], "rewarded": [6], "interstitialMode": 1})";
constexpr auto kSecond = R"({"banner": [6], "interstitial": [4], "rewarded": [3], "interstitialMode": 0})";

// How a test starts the server: its stdout (/dev/null unless given) and shell words run before it.
struct Launch {
    int stdoutFd = -1;
    std::string before;
};

// vantoro-config-server in a process of its own, its stderr read line by line.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& configFile, const Launch& launch = {}) {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        if (launch.stdoutFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, launch.stdoutFd, STDOUT_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        // Through the shell, so a cross build's emulator words come first; exec keeps the pid the server's.
        const char* emulator = std::getenv("TEST_BINARY_EMULATOR");
        const std::string command = launch.before + " exec " + (emulator ? emulator : "") + " " +
                                    VANTORO_CONFIG_SERVER_BINARY + " --bind 127.0.0.1 --port 0 --config '" +
                                    configFile + "'";
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        err_ = pipeFds[0];
        const std::string serving = lineWith("serving http://127.0.0.1:");
        const auto colon = serving.rfind(':');
        port_ = colon == std::string::npos ? 0 : std::atoi(serving.c_str() + colon + 1);
    }
    ~ServerProcess() {
        if (!exited_) (void)stop();
        ::close(err_);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] int port() const { return port_; }
    void signal(int number) const { ::kill(pid_, number); }
    // SIGTERM, then true once the server has ended with exit status 0, within a bounded poll of 5 s; a
    // server still running then is killed.
    bool stop() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 500 && !exited_; ++i) {
            exited_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
            if (!exited_) ::usleep(10'000);
        }
        if (exited_) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        exited_ = true;
        return false;
    }
    // The next line of stderr that holds `text`, and the lines before it; empty at the end of the output.
    std::string lineWith(std::string_view text) {
        std::string line;
        char c = 0;
        while (::read(err_, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            lines_.push_back(line);
            if (line.find(text) != std::string::npos) return line;
            line.clear();
        }
        return {};
    }
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    pid_t pid_ = 0;
    bool exited_ = false;
    int err_ = -1;
    int port_ = 0;
    std::vector<std::string> lines_;
};

// One kept-alive connection, asking for the banner order again and again.
class KeptAlive {
public:
    explicit KeptAlive(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        EXPECT_EQ(::connect(fd_, reinterpret_cast<const sockaddr*>(&server), sizeof(server)), 0);
        // A server that stops answering fails the test instead of holding it.
        const timeval patience{.tv_sec = 5, .tv_usec = 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    }
    ~KeptAlive() { ::close(fd_); }
    KeptAlive(const KeptAlive&) = delete;
    KeptAlive& operator=(const KeptAlive&) = delete;

    // The body of the reply, or what was wrong.
    std::string banner() {
        constexpr std::string_view request =
            "POST /sdk/banner.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return "not sent";
        std::string in;
        for (;;) {
            const auto headEnd = in.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const auto length = in.find("Content-Length: ");
                const std::size_t body = length < headEnd ? std::stoul(in.substr(length + 16)) : 0;
                if (in.size() >= headEnd + 4 + body) {
                    if (!in.starts_with("HTTP/1.1 200")) return in.substr(0, in.find('\r'));
                    return in.substr(headEnd + 4, body);
                }
            }
            char buffer[1024];
            const auto got = ::recv(fd_, buffer, sizeof(buffer), 0);
            if (got <= 0) return "closed after " + std::to_string(in.size()) + " bytes";
            in.append(buffer, static_cast<std::size_t>(got));
        }
    }

private:
    int fd_;
};

TEST(ConfigServerService, SighupReloadsTheFileKeepsItWhenBadAndServesOpenConnectionsThroughout) {
    const test_support::ScratchDir dir;
    const std::string file = dir.write("config-server.json", kFirst).string();
    ServerProcess server(file);
    ASSERT_GT(server.port(), 0) << ::testing::PrintToString(server.lines());
    // A reload as soon as the server says it is up, as a service manager may send one.
    server.signal(SIGHUP);
    EXPECT_THAT(server.lineWith("vantoro-config-server: "), HasSubstr("reloaded " + file));
    KeptAlive connection(server.port());
    EXPECT_EQ(connection.banner(), "4#6#3");

    (void)dir.write("config-server.json", kSecond);
    server.signal(SIGHUP);
    EXPECT_THAT(server.lineWith("vantoro-config-server: "), HasSubstr("reloaded " + file));
    EXPECT_EQ(connection.banner(), "6") << "the connection opened before the reload";
    EXPECT_EQ(KeptAlive(server.port()).banner(), "6");

    struct Bad {
        const char* json;
        const char* why;
    };
    for (const Bad bad : {Bad{"{", "not valid JSON"}, Bad{R"({"banner": [3], "interstitial": [4]})", "is missing"},
                          Bad{R"({"banner": [3], "interstitial": [4], "rewarded": [3], "interstitialMode": 1,
                                  "colour": "red"})",
                              "colour"}}) {
        SCOPED_TRACE(bad.json);
        (void)dir.write("config-server.json", bad.json);
        server.signal(SIGHUP);
        const std::string line = server.lineWith("vantoro-config-server: ");
        EXPECT_THAT(line, StartsWith("vantoro-config-server: kept the running configuration, since "));
        EXPECT_THAT(line, HasSubstr(bad.why));
        EXPECT_EQ(connection.banner(), "6");
    }

    (void)dir.write("config-server.json", kFirst);
    server.signal(SIGHUP);
    EXPECT_THAT(server.lineWith("vantoro-config-server: "), HasSubstr("reloaded"));
    EXPECT_EQ(connection.banner(), "4#6#3");
}

TEST(ConfigServerService, ALogNobodyReadsHoldsUpNoRequestAndSigtermStillStopsTheServer) {
    const test_support::ScratchDir dir;
    int unread[2];
    ASSERT_EQ(::pipe2(unread, O_CLOEXEC), 0);
    // Far more lines than the pipe holds, which a server writing them in its serving threads never gets past.
    constexpr int kRequests = 3000;
    {
        ServerProcess server(dir.write("config-server.json", kFirst).string(), {.stdoutFd = unread[1]});
        ASSERT_GT(server.port(), 0) << ::testing::PrintToString(server.lines());
        KeptAlive connection(server.port());
        int served = 0;
        for (; served < kRequests && connection.banner() == "4#6#3"; ++served) {
        }
        EXPECT_EQ(served, kRequests);

        EXPECT_TRUE(server.stop()) << "SIGTERM did not end it";
        EXPECT_THAT(server.lineWith("stopped"), HasSubstr("vantoro-config-server: stopped"));
        EXPECT_THAT(::testing::PrintToString(server.lines()), HasSubstr("request lines that the log did not take"));
    }
    ::close(unread[0]);
    ::close(unread[1]);
}

TEST(ConfigServerService, ALowDescriptorLimitLowersTheConnectionLimitAndSaysSoAndALowSoftOneIsRaised) {
    const test_support::ScratchDir dir;
    const std::string file = dir.write("config-server.json", kFirst).string();
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    struct Case {
        const char* before;
        bool lowered;
    };
    for (const Case c : {Case{"ulimit -n 256;", true}, Case{"ulimit -Sn 256;", files.rlim_max < 10'128}}) {
        SCOPED_TRACE(c.before);
        ServerProcess server(file, {.before = c.before});
        ASSERT_GT(server.port(), 0) << ::testing::PrintToString(server.lines());

        const std::string said = ::testing::PrintToString(server.lines());
        if (c.lowered) {
            EXPECT_THAT(said,
                        HasSubstr("at most 128 connections at once, since only 256 file descriptors are allowed"));
        } else {
            EXPECT_THAT(said, ::testing::Not(HasSubstr("at most")));
        }
        EXPECT_EQ(KeptAlive(server.port()).banner(), "4#6#3");
    }
}

TEST(ConfigServerService, TheUnitAllowsDescriptorsForEveryConnection) {
    std::ifstream unit(std::string(VANTORO_ASSETS) + "/../packaging/vantoro-config-server.service.in");
    std::string line;
    std::uint64_t files = 0;
    while (std::getline(unit, line))
        if (line.starts_with("LimitNOFILE=")) files = std::stoull(line.substr(12));

    EXPECT_EQ(connectionCapacity(files), kMaxConnections) << "LimitNOFILE=" << files;
}

}  // namespace
}  // namespace vantoro::testing
