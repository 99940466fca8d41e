// What every fuzz target shares: a check that stops the run on a broken
// invariant (libFuzzer then keeps the input as a crash), and the split of one
// input into the fields of a multi-part target.
#ifndef VELORIN_FUZZ_SUPPORT_H
#define VELORIN_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace velorin::fuzz {

// Fields of a multi-part input are separated by this byte (ASCII record
// separator), so that the seeds stay readable text.
inline constexpr char kFieldSeparator = '\x1e';

inline std::string_view AsText(const uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// Splits at the separator; a missing field is absent from the result, so
// callers can tell "no field" from "empty field".
inline std::vector<std::string_view> SplitFields(std::string_view input)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = input.find(kFieldSeparator, start);
        if (end == std::string_view::npos) {
            fields.push_back(input.substr(start));
            return fields;
        }
        fields.push_back(input.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace velorin::fuzz

#endif
