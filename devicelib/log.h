// The library's one channel to standard error. With DOVRANE_LOG=1 it writes a
// line for every event (each request and answer in hex, failure causes,
// enumeration results, notifications); notes the user must see whatever the
// setting (the permission hint) go through it too. When logging is off an
// event costs one test of a flag: its text is only built when it is written.
#ifndef DOVRANE_LOG_H
#define DOVRANE_LOG_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "last_error.h"

namespace dovrane {

// The variable that turns event logging on ("1").
inline constexpr char kLogVariable[] = "DOVRANE_LOG";
// Every line the library writes starts with this.
inline constexpr char kLogPrefix[] = "Dovrane: ";

class Log {
public:
    // Events off; notes go to standard error.
    Log() = default;
    // Events on or off, every line to `out` (a test's file).
    Log(bool eventsOn, std::FILE *out) : m_eventsOn(eventsOn), m_out(out) {}

    // Events on when DOVRANE_LOG is "1".
    static Log FromEnvironment()
    {
        const char *value = std::getenv(kLogVariable);
        return Log(value != nullptr && std::strcmp(value, "1") == 0, nullptr);
    }

    bool EventsOn() const { return m_eventsOn; }

    // One event line; makeText runs only when events are on.
    template <typename MakeText>
    void Event(MakeText &&makeText) const
    {
        if (m_eventsOn) {
            Write(kLogPrefix + makeText());
        }
    }

    // A line written whatever the setting; `line` carries its own prefix.
    void Note(const std::string &line) const { Write(line); }

private:
    // Writes one line; the platform's last error is left as it was, since
    // callers report it.
    void Write(const std::string &line) const
    {
        const int saved = CaptureLastError();
        std::FILE *out = m_out != nullptr ? m_out : stderr;
        std::fprintf(out, "%s\n", line.c_str());
        std::fflush(out);
        SetPlatformLastError(saved);
    }

    bool m_eventsOn = false;
    std::FILE *m_out = nullptr;  // null: standard error
};

}  // namespace dovrane

#endif
