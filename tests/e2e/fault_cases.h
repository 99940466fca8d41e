// The pxsim faults whose result the library gives at once, and what the
// program sees under each: one table for the library on every platform.
#ifndef VELORIN_TESTS_FAULT_CASES_H
#define VELORIN_TESTS_FAULT_CASES_H

#include <array>
#include <cctype>
#include <chrono>
#include <ostream>
#include <string>

// A call that ends "at once" ends within half the remote's 3 s answer wait:
// far enough from the wait to tell the two apart, with room for a loaded
// machine that runs the tests under sanitizers or wine.
inline constexpr std::chrono::milliseconds kAtOnce{1500};

struct FaultCase {
    const char *fault;
    int readResult;
    int writeResult;
    bool stores;  // whether the remote keeps a store under this fault
};

inline void PrintTo(const FaultCase &c, std::ostream *out)
{
    *out << c.fault;
}

inline constexpr std::array<FaultCase, 5> kImmediateFaults{{
    {"bad-ack", 0, 0, true},
    // A store answer's CRC is not examined.
    {"bad-crc", 0, 1, true},
    {"crc-swapped", 0, 1, true},
    // The missing bytes read as zero, so the 0xFA is missing.
    {"short", 0, 0, true},
    {"late=300", 1, 1, true},
}};

// The fault as a test name: its letters and digits.
inline std::string FaultTestName(const FaultCase &c)
{
    std::string name;
    for (const char *p = c.fault; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    }
    return name;
}

#endif
