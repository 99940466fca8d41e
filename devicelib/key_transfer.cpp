#include "key_transfer.h"

#include "key_data_frames.h"

#include <algorithm>
#include "last_error.h"

namespace dovrane {

namespace {

// Bytes as upper-case hex pairs separated by spaces, for the log.
std::string HexOf(const uint8_t *bytes, std::size_t count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// One request and its answer, read into a cleared buffer so that bytes the
// remote did not deliver read as zero: exactly one read, waiting at most the
// answer wait. Input still queued from an earlier request (an answer that
// came after its wait ended) is dropped first, so it is never taken for this
// answer. `delivered` tells how many bytes of the answer came. The whole
// exchange holds the remote's transfer lock, so that no other process sends
// a request whose answer this one could take, or drops this one's answer.
FailureRecord Exchange(HidDevice &device, const Report &request, Report &answer, std::size_t &delivered, const Log &log)
{
    answer.fill(0);
    delivered = 0;
    SetPlatformLastError(0);
    const TransferLock lock = device.LockForTransfer(kTransferLockWaitMs);
    switch (lock.Result()) {
    case TransferLockResult::Taken:
        break;
    case TransferLockResult::Busy:
        return {Failure::RemoteBusy, 0};
    case TransferLockResult::Failed:
        return {Failure::LockFailed, CaptureLastError()};
    }
    device.DiscardQueuedInput();
    log.Event([&] { return "request " + HexOf(request.data(), request.size()); });
    if (!device.SendOutputReport(request.data(), request.size())) {
        return {Failure::SendFailed, CaptureLastError()};
    }
    SetPlatformLastError(0);
    const ReadOutcome read = device.ReadInputReport(answer.data(), answer.size(), kAnswerWaitMs);
    switch (read.result) {
    case ReadResult::Completed:
        delivered = std::min(read.length, answer.size());
        log.Event([&] { return "answer " + HexOf(answer.data(), delivered); });
        return {};
    case ReadResult::TimedOut:
        return {Failure::NoAnswer, 0};
    case ReadResult::Failed:
        break;
    }
    return {Failure::DeviceGone, CaptureLastError()};
}

// A check failed on bytes the answer did not carry: the answer was short.
Failure UnlessShort(Failure cause, std::size_t delivered, std::size_t lastCheckedByte)
{
    return delivered <= lastCheckedByte ? Failure::ShortAnswer : cause;
}

}  // namespace

FailureRecord StoreKeyData(HidDevice &device, const uint8_t *block, const Log &log)
{
    Report answer;
    std::size_t delivered = 0;
    const FailureRecord exchanged = Exchange(device, BuildStoreRequest(block), answer, delivered, log);
    if (exchanged.cause != Failure::None) {
        return exchanged;
    }
    // A store answer counts by its acknowledgement alone; its block bytes and
    // CRC are not examined.
    if (!IsAcknowledged(answer)) {
        return {UnlessShort(Failure::WrongAcknowledgement, delivered, answer::kAck2), 0};
    }
    return {};
}

FailureRecord FetchKeyData(HidDevice &device, uint8_t *block, const Log &log)
{
    Report answer;
    std::size_t delivered = 0;
    const FailureRecord exchanged = Exchange(device, BuildFetchRequest(), answer, delivered, log);
    if (exchanged.cause != Failure::None) {
        return exchanged;
    }
    if (!IsAcknowledged(answer)) {
        return {UnlessShort(Failure::WrongAcknowledgement, delivered, answer::kAck2), 0};
    }
    if (!AnswerCrcMatches(answer)) {
        return {UnlessShort(Failure::CrcMismatch, delivered, answer::kCrcHigh), 0};
    }
    std::copy_n(answer.begin() + answer::kBlock, kKeyDataBlockLength, block);
    return {};
}

}  // namespace dovrane
