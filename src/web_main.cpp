// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program in a browser page: the calls of page_api.hpp, exported to the page's script. Each
// reads the texts that the page holds through texts_of and hands its JSON to the page through
// tell_page.

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "page_api.hpp"
#include "sink.hpp"

namespace {

// Copies up to `capacity` bytes of the page's text numbered `index` from `offset` on into
// `buffer`; gives how many, or -1 where there is no such text.
EM_JS(int, text_of_page, (int index, int offset, char* buffer, int capacity),
      { return Module.textOfPage(index, offset, HEAPU8.subarray(buffer, buffer + capacity)); });

// Hands the page a piece of the answer to a call; the last piece of each ends it.
EM_JS(void, tell_page, (const char* text, int length, bool last),
      { Module.told(HEAPU8.subarray(text, text + length), last); });

class PageTexts : public bucket_puzzle::page::Texts {
public:
    long copy(std::size_t index, std::size_t offset, char* into, std::size_t capacity) override {
        return text_of_page(static_cast<int>(index), static_cast<int>(offset), into,
                            static_cast<int>(capacity));
    }
};

class Answer : public bucket_puzzle::Sink {
public:
    ~Answer() override {
        flush();
    }

protected:
    bool write_out(std::string_view text) override {
        tell_page(text.data(), static_cast<int>(text.size()), false);
        return true;
    }

    bool flush_out(std::string_view text) override {
        tell_page(text.data(), static_cast<int>(text.size()), true);
        return true;
    }
};

}  // namespace

// Two parts of the C and C++ libraries that the page never uses, in place of their own, each of
// which would be a tenth of the WebAssembly. Nothing here is made on the heap, so nothing is ever
// deleted: without this, the virtual destructors of the sinks and sources would bring in an
// allocator. And the page's sinks and sources never fail, so no system error is ever told: without
// this, the program's diagnostics would bring in the message of every one.
void operator delete(void*) noexcept {}
extern "C" char* strerror(int) {
    static char none[] = "";
    return none;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void facts() {
    Answer answer;
    bucket_puzzle::page::write_facts(answer);
}

EMSCRIPTEN_KEEPALIVE void converse(bool input_ended) {
    Answer answer;
    PageTexts lines;
    bucket_puzzle::page::write_conversation(answer, lines, input_ended);
}

EMSCRIPTEN_KEEPALIVE void replay(std::int32_t target) {
    Answer answer;
    PageTexts moves;
    bucket_puzzle::page::write_replay(answer, target, moves);
}

EMSCRIPTEN_KEEPALIVE void fewest(std::int32_t target) {
    Answer answer;
    bucket_puzzle::page::write_fewest(answer, target);
}
}
