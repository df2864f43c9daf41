/*
 * Reads one line from standard input, hiding it when the input is a terminal. Echo is turned off
 * around the read, and the saved terminal settings are restored afterwards. If one of four signals
 * arrives meanwhile, a handler restores them first. The handlers are reset to their defaults once
 * done.
 */
#include "tools/vesk_config/secret_input.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

namespace vesk::cfgtool {

namespace {

termios savedTerminal;

// An interrupt while echo is off must not leave the terminal silent.
void restoreAndReraise(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::optional<std::string> readLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    // A trailing carriage return is dropped; end of input gives no value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

} // namespace

std::optional<std::string> readSecretLine(const char* prompt) {
    // If input is not a terminal, or its settings cannot be read, the line is read plainly, with
    // no prompt.
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return readLine();
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    for (int signal : kRestoringSignals) std::signal(signal, restoreAndReraise);
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also discards input typed before echo went off.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    auto line = readLine();
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    for (int signal : kRestoringSignals) std::signal(signal, SIG_DFL);
    std::fputc('\n', stderr); // the user's Enter was not echoed either
    return line;
}

} // namespace vesk::cfgtool
