// Hot-plug from pxsim: a subscribed connection whose descriptor the
// program's event loop watches; each "arrive"/"remove" line becomes a
// device-interface broadcast for the registered window. When pxsim goes away
// its remotes are gone with it, and the subscription is renewed once it is
// back, so a restarted pxsim is followed like a re-plugged bus.
#ifndef DOVRANE_SIM_NOTIFY_H
#define DOVRANE_SIM_NOTIFY_H

#include "posix_notify.h"
#include "sim_channel.h"

#include <memory>

namespace dovrane::sim {

// How often a lost subscription is tried again, and how long one try may
// wait for pxsim (it runs in the program's event loop, so it must be short).
constexpr int kResubscribeIntervalMs = 500;
constexpr int kResubscribeWaitMs = 500;

class SimNotifyRegistration final : public FdNotifyRegistration {
public:
    // Subscribes and starts the watch; null when pxsim does not answer.
    static std::unique_ptr<SimNotifyRegistration> Create(const pxsim::Endpoint &endpoint, DOVRANE_WINDOW window,
                                                         const Log &log);
    ~SimNotifyRegistration() override;

protected:
    std::vector<DeviceEvent> ReadEvents(int fd) override;

private:
    SimNotifyRegistration(DOVRANE_WINDOW window, const Log &log, pxsim::Endpoint endpoint,
                          std::unique_ptr<SimChannel> channel);

    std::vector<DeviceEvent> ReadSubscription();
    std::vector<DeviceEvent> TryResubscribe();
    void WatchChannel(std::unique_ptr<SimChannel> channel);
    void WatchRetryTimer();
    void CloseRetryTimer();

    pxsim::Endpoint m_endpoint;
    std::unique_ptr<SimChannel> m_channel;  // null while pxsim is away
    posix_io::UniqueFd m_retryTimer;        // a timerfd while pxsim is away
};

}  // namespace dovrane::sim

#endif
