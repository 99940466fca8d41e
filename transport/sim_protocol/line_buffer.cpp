#include "line_buffer.h"

namespace pxsim {

LineBuffer::LineBuffer(std::size_t maxLineLength) : m_max(maxLineLength)
{}

void LineBuffer::Append(const char *data, std::size_t count)
{
    m_pending.append(data, count);
}

std::optional<LineBuffer::Line> LineBuffer::Next()
{
    while (true) {
        std::size_t newline = m_pending.find('\n');
        if (m_skipping) {
            if (newline == std::string::npos) {
                m_pending.clear();
                return std::nullopt;
            }
            m_pending.erase(0, newline + 1);
            m_skipping = false;
            if (m_reportTooLong) {
                m_reportTooLong = false;
                return Line{std::string(), true};
            }
            continue;
        }
        if (newline == std::string::npos) {
            if (m_pending.size() >= m_max) {
                // No '\n' within the limit: the line is too long, whatever follows.
                m_pending.clear();
                m_skipping = true;
                m_reportTooLong = true;
            }
            return std::nullopt;
        }
        if (newline + 1 > m_max) {
            m_pending.erase(0, newline + 1);
            return Line{std::string(), true};
        }
        Line line{m_pending.substr(0, newline), false};
        m_pending.erase(0, newline + 1);
        return line;
    }
}

void LineBuffer::DiscardAll()
{
    // What follows the last '\n' is the start of a line still arriving; with no
    // '\n' at all, a line being skipped stays skipped.
    std::size_t lastNewline = m_pending.rfind('\n');
    if (lastNewline == std::string::npos) {
        m_skipping = m_skipping || !m_pending.empty();
    } else {
        m_skipping = lastNewline + 1 < m_pending.size();
    }
    m_pending.clear();
    m_reportTooLong = false;
}

}  // namespace pxsim
