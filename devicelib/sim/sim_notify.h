// Hot-plug from pxsim: a subscribed connection whose descriptor the
// program's event loop watches; each "arrive"/"remove" line becomes a
// device-interface broadcast for the registered window.
#ifndef DOVRANE_SIM_NOTIFY_H
#define DOVRANE_SIM_NOTIFY_H

#include "posix_notify.h"
#include "sim_channel.h"

#include <memory>

namespace dovrane::sim {

class SimNotifyRegistration final : public FdNotifyRegistration {
public:
    // Subscribes and starts the watch; null when pxsim does not answer.
    static std::unique_ptr<SimNotifyRegistration> Create(const std::string &socketPath, DOVRANE_WINDOW window);
    ~SimNotifyRegistration() override;

protected:
    std::vector<DeviceEvent> ReadEvents(int fd) override;

private:
    SimNotifyRegistration(DOVRANE_WINDOW window, std::unique_ptr<SimChannel> channel);

    std::unique_ptr<SimChannel> m_channel;
};

}  // namespace dovrane::sim

#endif
