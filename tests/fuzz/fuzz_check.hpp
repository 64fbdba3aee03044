#pragma once
// A property of a reader's answer that must hold for every input; a broken one ends the run
// the way a sanitizer report does, so the input is kept as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void fuzz_require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

inline std::string_view fuzz_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
