// Hot-plug from pxsim on POSIX: the subscribed connection's descriptor is
// watched by the program's event loop (a timer's while pxsim is away).
#ifndef DOVRANE_SIM_NOTIFY_POSIX_H
#define DOVRANE_SIM_NOTIFY_POSIX_H

#include "posix_io.h"
#include "posix_notify.h"
#include "sim_channel.h"
#include "sim_notify.h"

#include <memory>

namespace dovrane::sim {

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
    posix_io::UniqueFd m_retryTimer;  // a timerfd while pxsim is away
};

}  // namespace dovrane::sim

#endif
