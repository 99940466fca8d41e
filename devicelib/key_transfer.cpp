#include "key_transfer.h"

#include "key_data_frames.h"
#include "library_state.h"

#include <algorithm>

namespace dovrane {

namespace {

// One request and its answer, read into a cleared buffer so that bytes the
// remote did not deliver read as zero: exactly one read, waiting at most the answer
// wait. Input still queued from an earlier request (an answer that came after
// its wait ended) is dropped first, so it is never taken for this answer.
bool Exchange(HidDevice &device, const Report &request, Report &answer)
{
    answer.fill(0);
    device.DiscardQueuedInput();
    if (!device.SendOutputReport(request.data(), request.size())) {
        return false;
    }
    return device.ReadInputReport(answer.data(), answer.size(), kAnswerWaitMs) == ReadResult::Completed;
}

}  // namespace

bool StoreKeyData(const uint8_t *block)
{
    HidDevice *device = State().device.get();
    if (device == nullptr || block == nullptr) {
        return false;
    }
    Report answer;
    if (!Exchange(*device, BuildStoreRequest(block), answer)) {
        return false;
    }
    // A store answer counts by its acknowledgement alone; its block bytes and
    // CRC are not examined.
    return IsAcknowledged(answer);
}

bool FetchKeyData(uint8_t *block)
{
    HidDevice *device = State().device.get();
    if (device == nullptr || block == nullptr) {
        return false;
    }
    Report answer;
    if (!Exchange(*device, BuildFetchRequest(), answer)) {
        return false;
    }
    if (!IsAcknowledged(answer) || !AnswerCrcMatches(answer)) {
        return false;
    }
    std::copy_n(answer.begin() + answer::kBlock, kKeyDataBlockLength, block);
    return true;
}

}  // namespace dovrane
