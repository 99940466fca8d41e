// Opening and closing the remote, and asking what is open and present.
#ifndef DOVRANE_DEVICE_SESSION_H
#define DOVRANE_DEVICE_SESSION_H

#include <cstdint>

namespace dovrane {

// Opens the path at `index` of the model's list for input and output. True
// when it opened, and also when a device was open already (nothing changes
// then). On a refused open the platform's last error is left as the open
// set it.
bool OpenListedDevice(int32_t model, int32_t index);

// Closes the open device and forgets the model and path it was opened as.
// The path lists stay as they are.
void CloseOpenDevice();

bool IsDeviceOpen();
bool IsOpenAsModel(int32_t model);

// Whether the device opened as `model` is still listed for it; with nothing
// opened as that model, whether any device of that model is listed. An empty
// list is refreshed by one enumeration first.
bool IsModelPresent(int32_t model);

}  // namespace dovrane

#endif
