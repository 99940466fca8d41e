// Splits a byte stream into protocol lines, with the line length limit.
#ifndef PXSIM_PROTOCOL_LINE_BUFFER_H
#define PXSIM_PROTOCOL_LINE_BUFFER_H

#include <cstddef>
#include <optional>
#include <string>

namespace pxsim {

class LineBuffer {
public:
    struct Line {
        std::string text;  // without the '\n'
        bool tooLong = false;  // the line passed the limit; text is empty
    };

    explicit LineBuffer(std::size_t maxLineLength);

    void Append(const char *data, std::size_t count);
    // The next complete line, if one is buffered. A line longer than the limit
    // comes out once as tooLong, and its bytes are dropped up to its '\n'.
    std::optional<Line> Next();
    // Drops every complete line and the start of a line in progress; the rest
    // of that line is dropped when it arrives.
    void DiscardAll();
    bool HasPartialLine() const { return !m_pending.empty() || m_skipping; }

private:
    std::size_t m_max;
    std::string m_pending;
    bool m_skipping = false;  // dropping the rest of a line
    bool m_reportTooLong = false;  // a too-long line waits to be reported
};

}  // namespace pxsim

#endif
