// The program in a browser page: the same conversation, with the page's terminal for its standard
// streams. The page calls play() for each run and gets the exit status back.

#include <emscripten.h>

#include <istream>
#include <ostream>
#include <streambuf>

#include "dialogue.hpp"

namespace {

// Waits until the page has a line typed in its terminal and copies up to `capacity` bytes of it
// into `buffer`: a line ended by Enter comes with its line feed, text ended by Ctrl+D without
// one. Gives the number of bytes, 0 when Ctrl+D on an empty line has ended the input.
EM_ASYNC_JS(int, wait_for_typed_line, (char* buffer, int capacity),
            { return await Module.typedLine(HEAPU8.subarray(buffer, buffer + capacity)); });

// Hands the page what the program wrote to standard output (1) or standard error (2).
EM_JS(void, show_on_page, (int stream, const char* text, int length),
      { Module.show(stream, HEAPU8.slice(text, text + length)); });

// What the user types, a line at a time, so that an answer is taken as soon as its line is
// entered.
class TypedLines : public std::streambuf {
protected:
    int_type underflow() override {
        const int length = wait_for_typed_line(line_, sizeof line_);
        if (length == 0) {
            return traits_type::eof();
        }
        setg(line_, line_, line_ + length);
        return traits_type::to_int_type(line_[0]);
    }

private:
    char line_[4096];
};

// Collects what the program writes and hands it to the page at each flush, so that each row of
// the table is on the screen before the next one is worked out.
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
        if (pptr() != pbase()) {
            show_on_page(stream_, pbase(), static_cast<int>(pptr() - pbase()));
            setp(text_, text_ + sizeof text_);
        }
        return 0;
    }

private:
    int stream_;
    char text_[4096];
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int play() {
    TypedLines typed;
    PageStream shown(1);
    PageStream errors(2);
    std::istream in(&typed);
    std::ostream out(&shown);
    std::ostream err(&errors);
    // As with cin and cout: the prompt is out before the program waits for the answer.
    in.tie(&out);
    err.setf(std::ios::unitbuf);
    const int status = bucket_puzzle::run_dialogue(in, out, err);
    out.flush();
    return status;
}
