#include <chrono>
#include <csignal>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "app/app_options.h"
#include "app/app_run.h"

int main(int argc, char** argv) {
    const double start = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Log lines go to stderr so stdout carries only what a caller asked for (the RESULT line).
    spdlog::set_default_logger(spdlog::stderr_color_mt("vantoro"));
    spdlog::set_pattern("vantoro: %^%l%$: %v");
    // Past a file-size limit a write then fails, and the stores fall back as on a full disk, instead of the
    // process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    auto parsed = vantoro::parseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return vantoro::runApp(*parsed.options, start);
}
