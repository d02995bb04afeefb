/*
 * Waits on one pipe for events and, when asked, also on standard input for lines. The SIGINT
 * handler and PostTerminalEvent each write single bytes into the pipe, so WaitForInput sees Ctrl-C
 * and other threads' events the same way. Input is read in pieces into pendingInput and handed out
 * one line at a time. A complete buffered line is returned before anything is polled, and after a
 * poll an event is taken before new input. OpenTerminalEvents must succeed before WaitForInput or
 * PostTerminalEvent is used, because both rely on the pipe's descriptors.
 */
#include "terminal.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// -1 until OpenTerminalEvents makes the pipe. WaitForInput reads end 0; the handler and
// PostTerminalEvent write end 1.
int eventPipe[2] = {-1, -1};
std::string pendingInput; // read from standard input, after the last line handed out

void OnInterrupt(int) {
    // write may change errno, so it is put back for the code the signal interrupted.
    int saved = errno;
    char event = kInterruptEvent;
    // Both ends are non-blocking, so when the pipe is full the byte is dropped instead of the
    // handler hanging.
    [[maybe_unused]] ssize_t ignored = write(eventPipe[1], &event, 1);
    errno = saved;
}

// Takes the first complete line off pendingInput and drops one trailing carriage return, so CR LF
// input gives the same line. Returns false while no line feed has arrived.
bool TakeLine(std::string& line) {
    std::size_t end = pendingInput.find('\n');
    if (end == std::string::npos)
        return false;
    line = pendingInput.substr(0, end);
    pendingInput.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}
} // namespace

bool TerminalAvailable() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

TerminalSize GetTerminalSize() {
    TerminalSize size;
    winsize window{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0) {
        if (window.ws_col > 0)
            size.columns = window.ws_col;
        if (window.ws_row > 0)
            size.rows = window.ws_row;
    }
    return size;
}

bool OpenTerminalEvents() {
    // A second call keeps the existing pipe and handler.
    if (eventPipe[0] >= 0)
        return true;
    if (pipe2(eventPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // other threads' calls go on; poll below wakes up
    sigaction(SIGINT, &action, nullptr);
    return true;
}

void PostTerminalEvent(char event) {
    [[maybe_unused]] ssize_t ignored = write(eventPipe[1], &event, 1);
}

InputKind WaitForInput(bool wantLine, std::string& line, char& event) {
    for (;;) {
        if (wantLine && TakeLine(line))
            return InputKind::Line;
        pollfd watched[2] = {{eventPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // Without wantLine only the event pipe is watched, so typed text stays in the terminal; -1
        // waits without a limit.
        int count = poll(watched, wantLine ? 2 : 1, -1);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return InputKind::End;
        }
        if ((watched[0].revents & POLLIN) != 0 && read(eventPipe[0], &event, 1) == 1)
            return InputKind::Event;
        if (wantLine && (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char buffer[512];
            ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            // Zero bytes means end of file, and a read error other than EINTR or EAGAIN is treated
            // the same way. Leftover text without a line feed is returned as one last line, and
            // End comes on the next call.
            if (n <= 0) {
                if (pendingInput.empty())
                    return InputKind::End;
                line.swap(pendingInput); // a last line without its line feed
                pendingInput.clear();
                return InputKind::Line;
            }
            pendingInput.append(buffer, static_cast<std::size_t>(n));
        }
    }
}

void DiscardPendingInput() {
    pendingInput.clear();
    // Drops both the text already read into pendingInput and the terminal's queue of unread input.
    tcflush(STDIN_FILENO, TCIFLUSH);
}

void WriteOut(std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A write error or a zero-byte write stops here and leaves the rest of text unwritten.
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}
