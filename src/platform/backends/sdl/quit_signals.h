// SIGTERM and SIGINT as SDL's quit event, pushed at once: SDL's own handlers only note the signal for the
// next pump of the queue, which a loop asleep in SDL_WaitEventTimeout would not reach until input came.
// The handler writes a byte to a pipe (all a handler may safely do); a thread of ours reads it and pushes
// the event, which ends any wait on the queue. One at a time per process.
#pragma once

#include <csignal>
#include <memory>
#include <thread>

namespace vantoro {

class QuitSignals {
public:
    // Null when the pipe or the thread could not be made; the signals then keep their present handling.
    [[nodiscard]] static std::unique_ptr<QuitSignals> install();
    // Puts the handlers back as they were and ends the thread.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    QuitSignals(int readEnd, int writeEnd) : readEnd_(readEnd), writeEnd_(writeEnd) {}
    void relay() const;

    int readEnd_;
    int writeEnd_;
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
    std::thread relay_;
};

}  // namespace vantoro
