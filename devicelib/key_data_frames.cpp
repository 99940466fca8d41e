/*
 * Builds and checks the fixed-length reports of the key data exchange. Requests start from a
 * shared header, and answers are judged by two separate tests, since a store answer needs only the
 * acknowledgement.
 */
#include "key_data_frames.h"

#include "key_data_crc.h"

#include <algorithm>

namespace dovrane {

namespace {

// Zero-filled first, so a fetch request, which is this header alone, carries zeros where a store
// has its CRC and block.
Report RequestHeader(uint8_t command)
{
    Report report{};
    report[request::kReportId] = 0;
    report[request::kMarker] = request::kMarkerValue;
    report[request::kCommand] = command;
    report[request::kLengthFirst] = request::kBlockLengthValue;
    report[request::kLengthSecond] = request::kBlockLengthValue;
    return report;
}

}  // namespace

Report BuildStoreRequest(const uint8_t *block)
{
    Report report = RequestHeader(request::kStoreCommand);
    std::copy_n(block, kKeyDataBlockLength, report.begin() + request::kBlock);
    const uint16_t crc = CalcCrc16(report.data() + request::kBlock);
    report[request::kCrcHigh] = static_cast<uint8_t>(crc >> 8);
    report[request::kCrcLow] = static_cast<uint8_t>(crc & 0xFF);
    return report;
}

Report BuildFetchRequest()
{
    return RequestHeader(request::kFetchCommand);
}

bool IsAcknowledged(const Report &answer)
{
    // Two of the three values are not zero, so an answer buffer left cleared never passes.
    return answer[answer::kAck0] == answer::kAck0Value && answer[answer::kAck1] == answer::kAck1Value &&
           answer[answer::kAck2] == answer::kAck2Value;
}

bool AnswerCrcMatches(const Report &answer)
{
    // The low byte comes first here, the reverse of a request: bytes 0x34, 0x12 give 0x1234.
    const uint16_t carried = static_cast<uint16_t>(answer[answer::kCrcLow] | (answer[answer::kCrcHigh] << 8));
    return CalcCrc16(answer.data() + answer::kBlock) == carried;
}

Report BuildAnswer(const uint8_t *block)
{
    Report report{};
    std::copy_n(block, kKeyDataBlockLength, report.begin() + answer::kBlock);
    report[answer::kAck0] = answer::kAck0Value;
    report[answer::kAck1] = answer::kAck1Value;
    report[answer::kAck2] = answer::kAck2Value;
    const uint16_t crc = CalcCrc16(block);
    report[answer::kCrcLow] = static_cast<uint8_t>(crc & 0xFF);
    report[answer::kCrcHigh] = static_cast<uint8_t>(crc >> 8);
    return report;
}

}  // namespace dovrane
