// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program in a browser page. The page calls play() to run the whole conversation from the
// start with every line entered so far; a run that wants a line not entered yet stops there and
// shows nothing more. The program keeps no state and writes the same for the same answers, so
// each run shows what a console would show at that point, and the next line starts a new run.

#include <emscripten.h>

#include <istream>
#include <ostream>
#include <streambuf>

#include "dialogue.hpp"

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

class EnteredLines : public std::streambuf {
protected:
    int_type underflow() override {
        const int length = next_entered(line_, sizeof line_);
        if (length <= 0) {
            waiting = length < 0;
            return traits_type::eof();
        }
        setg(line_, line_, line_ + length);
        return traits_type::to_int_type(line_[0]);
    }

private:
    char line_[4096];
};

// Collects what the program writes and hands it to the page at each flush, as a console shows it.
class PageStream : public std::streambuf {
public:
    explicit PageStream(int stream) : stream_(stream) {
        setp(text_, text_ + sizeof text_);
    }

protected:
    int_type overflow(int_type c) override {
        sync();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            sputc(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }

    int sync() override {
        if (pptr() != pbase() && !waiting) {
            show_on_page(stream_, pbase(), static_cast<int>(pptr() - pbase()));
        }
        setp(text_, text_ + sizeof text_);
        return 0;
    }

private:
    int stream_;
    char text_[4096];
};

}  // namespace

// Gives the exit status, or -1 when the run stopped to wait for a line.
extern "C" EMSCRIPTEN_KEEPALIVE int play() {
    waiting = false;
    EnteredLines entered;
    PageStream shown(1);
    PageStream errors(2);
    std::istream in(&entered);
    std::ostream out(&shown);
    std::ostream err(&errors);
    // As with cin and cout: the prompt is out before the program asks for the answer.
    in.tie(&out);
    err.setf(std::ios::unitbuf);
    const int status = bucket_puzzle::run_dialogue(in, out, err);
    out.flush();
    return waiting ? -1 : status;
}
