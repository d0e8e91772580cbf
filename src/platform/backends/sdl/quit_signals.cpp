#include "platform/backends/sdl/quit_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace vantoro {

namespace {

constexpr char kSignalled = 1;
constexpr char kStop = 0;

// Where the handler writes; -1 when none is installed.
std::atomic<int> gWriteEnd{-1};

extern "C" void onQuitSignal(int) {
    const int saved = errno;
    // A full pipe already holds a quit that nobody has read yet.
    if (const int fd = gWriteEnd.load(); fd >= 0) static_cast<void>(!write(fd, &kSignalled, 1));
    errno = saved;
}

}  // namespace

std::unique_ptr<QuitSignals> QuitSignals::install() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    // The handler must never block on a full pipe.
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    std::unique_ptr<QuitSignals> signals(new QuitSignals(ends[0], ends[1]));
    try {
        signals->relay_ = std::thread([raw = signals.get()] { raw->relay(); });
    } catch (const std::system_error&) {
        return nullptr;
    }
    gWriteEnd.store(ends[1]);
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &signals->previousTerm_);
    sigaction(SIGINT, &action, &signals->previousInt_);
    return signals;
}

QuitSignals::~QuitSignals() {
    if (relay_.joinable()) {
        sigaction(SIGTERM, &previousTerm_, nullptr);
        sigaction(SIGINT, &previousInt_, nullptr);
        gWriteEnd.store(-1);
        // Blocking this time: the stop must reach the thread even behind unread quits.
        fcntl(writeEnd_, F_SETFL, fcntl(writeEnd_, F_GETFL) & ~O_NONBLOCK);
        static_cast<void>(!write(writeEnd_, &kStop, 1));
        relay_.join();
    }
    close(readEnd_);
    close(writeEnd_);
}

void QuitSignals::relay() const {
    for (;;) {
        char byte = kStop;
        const ssize_t got = read(readEnd_, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1 || byte == kStop) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

}  // namespace vantoro
