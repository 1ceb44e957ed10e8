// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program in a browser page. The page calls play() to run the whole conversation from the
// start with every line entered so far; a run that wants a line not entered yet stops there and
// shows nothing more. The program keeps no state and writes the same for the same answers, so
// each run shows what a console would show at that point, and the next line starts a new run.

#include <emscripten.h>

#include <string_view>

#include "dialogue.hpp"
#include "sink.hpp"
#include "source.hpp"

namespace {

// Copies up to `capacity` bytes of the entered lines into `buffer`, in order: a line entered with
// Enter comes with its line feed, text ended by Ctrl+D without one. Gives the number of bytes; 0
// when Ctrl+D on an empty field has ended the input, -1 when every line entered has been taken.
EM_JS(int, next_entered, (char* buffer, int capacity),
      { return Module.nextEntered(HEAPU8.subarray(buffer, buffer + capacity)); });

// Hands the page what the program wrote to standard output (1) or standard error (2).
EM_JS(void, show_on_page, (int stream, const char* text, int length),
      { Module.show(stream, HEAPU8.subarray(text, text + length)); });

// Set once a run has taken every line entered: what it writes after that is not shown.
bool waiting = false;

class EnteredLines : public bucket_puzzle::Source {
protected:
    long fill(char* into, std::size_t capacity) override {
        const int length = next_entered(into, static_cast<int>(capacity));
        waiting = length < 0;
        return length < 0 ? 0 : length;
    }
};

// Hands the page what the program writes, at each flush, as a console shows it.
class Page : public bucket_puzzle::Sink {
public:
    explicit Page(int stream) : stream_(stream) {}

protected:
    bool write_out(std::string_view text) override {
        if (!waiting) {
            show_on_page(stream_, text.data(), static_cast<int>(text.size()));
        }
        return true;
    }

    bool flush_out(std::string_view text) override {
        return write_out(text);
    }

private:
    int stream_;
};

}  // namespace

// Gives the exit status, or -1 when the run stopped to wait for a line.
extern "C" EMSCRIPTEN_KEEPALIVE int play() {
    waiting = false;
    EnteredLines entered;
    Page shown(1);
    Page errors(2);
    const int status = bucket_puzzle::run_dialogue(entered, shown, errors).status;
    // As a console's standard output is at the exit.
    shown.flush();
    return waiting ? -1 : status;
}
