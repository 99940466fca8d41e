#include "sim_notify.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>

namespace dovrane::sim {

namespace {

constexpr std::string_view kArrive = "arrive ";
constexpr std::string_view kRemove = "remove ";

// Reads the reply to "subscribe" one byte at a time, so that no event that
// follows it is taken out of the socket before the event loop watches it.
bool ReadSubscribeReply(int fd, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string reply;
    while (reply.size() < 64) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd waiter{fd, POLLIN, 0};
        if (poll(&waiter, 1, static_cast<int>(left)) <= 0) continue;
        char byte = 0;
        ssize_t n = recv(fd, &byte, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (byte == '\n') return reply == "ok";
        reply += byte;
    }
    return false;
}

}  // namespace

std::unique_ptr<SimNotifyRegistration> SimNotifyRegistration::Create(const std::string &socketPath,
                                                                      DOVRANE_WINDOW window) {
    auto channel = std::make_unique<SimChannel>(socketPath);
    if (!channel->Valid() || !channel->SendLine("subscribe") ||
        !ReadSubscribeReply(channel->Fd(), kCommandReplyTimeoutMs)) {
        return nullptr;
    }
    std::unique_ptr<SimNotifyRegistration> registration(new SimNotifyRegistration(window, std::move(channel)));
    registration->Watch(registration->m_channel->Fd());
    return registration;
}

SimNotifyRegistration::SimNotifyRegistration(DOVRANE_WINDOW window, std::unique_ptr<SimChannel> channel)
    : FdNotifyRegistration(window), m_channel(std::move(channel)) {}

SimNotifyRegistration::~SimNotifyRegistration() {
    Unwatch();  // before the channel closes the descriptor
}

std::vector<DeviceEvent> SimNotifyRegistration::ReadEvents(int) {
    bool open = m_channel->ReceivePending();
    std::vector<DeviceEvent> events;
    while (auto line = m_channel->TakeLine()) {
        std::string_view text = *line;
        bool arrival = text.substr(0, kArrive.size()) == kArrive;
        bool removal = text.substr(0, kRemove.size()) == kRemove;
        if (!arrival && !removal) continue;
        events.push_back({arrival, std::string(text.substr(arrival ? kArrive.size() : kRemove.size()))});
    }
    // pxsim went away: the descriptor stays readable at its end, so stop
    // watching it once what came before the end has been delivered.
    if (!open && events.empty()) Unwatch();
    return events;
}

}  // namespace dovrane::sim
