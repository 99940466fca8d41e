// Hot-plug from pxsim: a subscribed connection whose "arrive"/"remove" lines
// become device-interface broadcasts for the registered window. When pxsim
// goes away its remotes are gone with it, and the subscription is renewed
// once it is back, so a restarted pxsim is followed like a re-plugged bus.
// How the lines reach the window is the platform's: the program's descriptor
// watch on POSIX (sim_notify_posix.cpp), a thread sending WM_DEVICECHANGE on
// Windows (sim_notify_windows.cpp).
#ifndef DOVRANE_SIM_NOTIFY_H
#define DOVRANE_SIM_NOTIFY_H

#include "hid_bus.h"
#include "log.h"
#include "sim_endpoint.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dovrane::sim {

// How often a lost subscription is tried again, and how long one try may
// wait for pxsim.
constexpr int kResubscribeIntervalMs = 500;
constexpr int kResubscribeWaitMs = 500;

// The path the broadcasts carry when pxsim as a whole goes or comes back;
// the window runs a whole device check for any path.
inline const std::string kWholeBus = "pxsim:";

struct PlugEvent {
    bool arrival;  // DBT_DEVICEARRIVAL, else DBT_DEVICEREMOVECOMPLETE
    std::string path;  // the device path, carried in dbcc_name
};

// One line of a subscription as an event; nullopt for anything else.
std::optional<PlugEvent> ParsePlugEvent(std::string_view line);

// Subscribes and starts delivering to `window`; null when pxsim does not answer.
std::unique_ptr<HidNotifyRegistration> RegisterSimNotify(const pxsim::Endpoint &endpoint, DOVRANE_WINDOW window,
                                                         const Log &log);

}  // namespace dovrane::sim

#endif
