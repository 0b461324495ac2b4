#pragma once
// What every fuzz target does with its input: the bytes as text through a property, and a broken
// property written to stderr and ended with abort(), which libFuzzer keeps as a crash with the
// input that caused it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace velmora::testing {

// failureOf(text) is empty when the property holds, else what broke; name says which property.
template <typename FailureOf>
int checkProperty(const char* name, const std::uint8_t* data, std::size_t size,
                  FailureOf&& failureOf) {
    const std::string failure =
        failureOf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", name, failure.c_str());
        std::abort();
    }
    return 0;
}

} // namespace velmora::testing
