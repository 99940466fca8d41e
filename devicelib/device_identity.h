// What is fixed about the remote and about one exchange with it.
#ifndef DOVRANE_DEVICE_IDENTITY_H
#define DOVRANE_DEVICE_IDENTITY_H

#include <cstddef>
#include <cstdint>

namespace dovrane {

inline constexpr uint16_t kRemoteVendorId = 0x0EF5;
inline constexpr uint16_t kPx10ProductId = 0x3013;  // model 0
inline constexpr uint16_t kPx20ProductId = 0x3014;  // model 1
// Only this HID interface of the remote carries key data.
inline constexpr int kKeyDataInterfaceNumber = 1;

inline constexpr int32_t kModelCount = 2;
// One enumeration keeps at most this many paths per model.
inline constexpr std::size_t kMaxPathsPerModel = 10;

// Every report sent or received, report ID byte included.
inline constexpr std::size_t kReportLength = 25;
inline constexpr std::size_t kKeyDataBlockLength = 16;
// How long a call waits for the remote's answer.
inline constexpr int kAnswerWaitMs = 3000;
// How long a call waits for another program's transfer on the same remote
// to end: longer than one whole transfer, so that only a program that keeps
// the remote busy makes it fail.
inline constexpr int kTransferLockWaitMs = 5000;

inline constexpr bool IsValidModel(int32_t model)
{
    return model == 0 || model == 1;
}

// Product ID of a valid model.
inline constexpr uint16_t ProductIdOfModel(int32_t model)
{
    return model == 0 ? kPx10ProductId : kPx20ProductId;
}

}  // namespace dovrane

#endif
