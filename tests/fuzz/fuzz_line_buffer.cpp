// pxsim's LineBuffer against a byte-at-a-time model of what it promises:
// every complete line comes out once, in order, whatever the chunking; a line
// over the limit comes out once as too long; discarding drops the complete
// lines and the rest of the line in progress.
//
// Input: byte 0 sets the limit (1..64 bytes with the newline). Then a run of
// operations, one byte each: the low two bits pick it (0, 1: append the next
// (byte >> 2) input bytes; 2: take one line; 3: discard) and, for "take one
// line", bit 2 asks to take every line instead.
#include "fuzz_support.h"
#include "line_buffer.h"

#include <deque>
#include <string>

namespace {

class Model {
public:
    explicit Model(std::size_t limit) : m_limit(limit) {}

    void Append(std::string_view bytes)
    {
        for (char c : bytes) {
            if (m_skipping) {
                m_skipping = c != '\n';
                continue;
            }
            if (c != '\n') {
                m_pending += c;
                continue;
            }
            const bool tooLong = m_pending.size() + 1 > m_limit;
            m_lines.push_back({tooLong ? std::string() : m_pending, tooLong});
            m_pending.clear();
        }
    }

    void DiscardAll()
    {
        m_lines.clear();
        if (!m_pending.empty()) m_skipping = true;
        m_pending.clear();
    }

    std::deque<pxsim::LineBuffer::Line> &Lines() { return m_lines; }
    bool InsideLine() const { return !m_pending.empty() || m_skipping; }

private:
    std::size_t m_limit;
    std::string m_pending;
    bool m_skipping = false;
    std::deque<pxsim::LineBuffer::Line> m_lines;
};

// Takes one line from both; false when the buffer had none.
bool TakeOne(pxsim::LineBuffer &buffer, Model &model, std::size_t limit)
{
    auto line = buffer.Next();
    if (!line) {
        FUZZ_CHECK(model.Lines().empty());
        FUZZ_CHECK(buffer.HasPartialLine() == model.InsideLine());
        return false;
    }
    FUZZ_CHECK(!model.Lines().empty());
    const pxsim::LineBuffer::Line expected = model.Lines().front();
    model.Lines().pop_front();
    FUZZ_CHECK(line->tooLong == expected.tooLong);
    FUZZ_CHECK(line->text == expected.text);
    FUZZ_CHECK(line->text.size() < limit);
    FUZZ_CHECK(line->text.find('\n') == std::string::npos);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t limit = 1 + data[0] % 64;
    pxsim::LineBuffer buffer(limit);
    Model model(limit);
    std::size_t at = 1;
    while (at < size) {
        const uint8_t op = data[at++];
        switch (op & 0x03) {
        case 0:
        case 1: {
            const std::size_t count = std::min<std::size_t>(op >> 2, size - at);
            const std::string_view bytes = velorin::fuzz::AsText(data + at, count);
            at += count;
            buffer.Append(bytes.data(), bytes.size());
            model.Append(bytes);
            break;
        }
        case 2:
            if ((op & 0x04) != 0) {
                while (TakeOne(buffer, model, limit)) {
                }
            } else {
                TakeOne(buffer, model, limit);
            }
            break;
        case 3:
            buffer.DiscardAll();
            model.DiscardAll();
            break;
        }
    }
    while (TakeOne(buffer, model, limit)) {
    }
    return 0;
}
