// The terminal that the text-mode wizard talks to: standard input and output,
// Ctrl-C, and events from other threads. Linux only (POSIX terminals).
#pragma once

#include <string>
#include <string_view>

// Standard input and output are both terminals.
bool TerminalAvailable();

struct TerminalSize {
    int columns = 80;
    int rows = 24;
};
// The terminal's size; 80 x 24 when it does not tell.
TerminalSize GetTerminalSize();

// Starts turning Ctrl-C (SIGINT) into the event kInterruptEvent; false when the
// event pipe cannot be made.
inline constexpr char kInterruptEvent = 'i';
bool OpenTerminalEvents();
// Posts an event byte; callable from any thread.
void PostTerminalEvent(char event);

enum class InputKind { Line, Event, End };
// Waits for an event, or also for a line of standard input when wantLine (the
// line without its line feed). End: standard input was closed.
InputKind WaitForInput(bool wantLine, std::string& line, char& event);
// Drops what was typed and not read yet.
void DiscardPendingInput();

// Writes all of text to standard output.
void WriteOut(std::string_view text);
