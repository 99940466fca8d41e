/*
 * Follows pxsim's plug events from the event loop by switching between two descriptors. While
 * subscribed, the channel's socket is watched and its lines become device events; when the
 * connection ends, a removal for the whole bus is reported and a repeating timer is watched
 * instead. Each tick tries to subscribe again, and success closes the timer, watches the new
 * socket and reports a whole-bus arrival. A descriptor has to be unwatched before its owner closes
 * it.
 */
#include "sim_notify_posix.h"

#include <cstdint>
#include <sys/timerfd.h>

namespace dovrane::sim {

namespace {

// Reads the reply to "subscribe" one byte at a time, so that no event that
// follows it is taken out of the socket before the event loop watches it.
bool ReadSubscribeReply(int fd, const posix_io::Deadline &deadline)
{
    std::string reply;
    // The cap ends the read when 64 bytes arrive without a newline, so a peer that never ends its
    // line is treated as a failed subscription.
    while (reply.size() < 64) {
        // The same deadline serves every byte, so a reply that trickles in cannot stretch the
        // wait.
        if (posix_io::WaitFor(fd, POLLIN, deadline) <= 0) return false;
        char byte = 0;
        if (posix_io::RecvRetrying(fd, &byte, 1, 0) <= 0) return false;
        if (byte == '\n') return reply == "ok";
        reply += byte;
    }
    return false;
}

std::unique_ptr<SimChannel> Subscribe(const pxsim::Endpoint &endpoint, int timeoutMs)
{
    auto channel = std::make_unique<SimChannel>(endpoint, timeoutMs);
    // Started after the connect, so the reply has the full timeoutMs to itself, whatever
    // connecting took.
    const posix_io::Deadline deadline(channel->Clock(), std::chrono::milliseconds(timeoutMs));
    if (!channel->Valid() || !channel->SendLine("subscribe") || !ReadSubscribeReply(channel->Socket(), deadline)) {
        return nullptr;
    }
    return channel;
}

}  // namespace

std::unique_ptr<SimNotifyRegistration> SimNotifyRegistration::Create(const pxsim::Endpoint &endpoint,
                                                                     DOVRANE_WINDOW window, const Log &log)
{
    auto channel = Subscribe(endpoint, kCommandReplyTimeoutMs);
    if (!channel) return nullptr;
    std::unique_ptr<SimNotifyRegistration> registration(
        new SimNotifyRegistration(window, log, endpoint, std::move(channel)));
    // Events that arrived since the reply are still in the socket, so it is readable as soon as
    // the watch starts and none are lost.
    registration->Watch(registration->m_channel->Socket());
    return registration;
}

SimNotifyRegistration::SimNotifyRegistration(DOVRANE_WINDOW window, const Log &log, pxsim::Endpoint endpoint,
                                             std::unique_ptr<SimChannel> channel)
    : FdNotifyRegistration(window, log), m_endpoint(std::move(endpoint)), m_channel(std::move(channel))
{}

SimNotifyRegistration::~SimNotifyRegistration()
{
    Unwatch();  // before the descriptors close
    CloseRetryTimer();
}

std::vector<DeviceEvent> SimNotifyRegistration::ReadEvents(int fd)
{
    // The descriptor tells which state the registration is in; one that matches neither the
    // channel nor the timer yields no events.
    if (m_channel && fd == m_channel->Socket()) return ReadSubscription();
    if (m_retryTimer.Valid() && fd == m_retryTimer.Get()) return TryResubscribe();
    return {};
}

std::vector<DeviceEvent> SimNotifyRegistration::ReadSubscription()
{
    bool open = m_channel->ReceivePending();
    std::vector<DeviceEvent> events;
    // Lines are drained before the closed state is handled, so events sent just before the end are
    // delivered ahead of the whole-bus removal.
    while (auto line = m_channel->TakeLine()) {
        if (auto event = ParsePlugEvent(*line)) events.push_back({event->arrival, std::move(event->path)});
    }
    if (!open) {
        // pxsim went away, and every remote it held with it: one removal lets
        // the window find that out, and a timer tries to subscribe again.
        Unwatch();
        // Destroying the channel closes its socket, so this has to follow the Unwatch.
        m_channel.reset();
        WatchRetryTimer();
        events.push_back({false, kWholeBus});
    }
    return events;
}

std::vector<DeviceEvent> SimNotifyRegistration::TryResubscribe()
{
    // Reading the expiration count clears the timer's readability; without it the loop would be
    // woken again at once rather than at the next interval.
    uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t drained =
        posix_io::ReadRetrying(m_retryTimer.Get(), &expirations, sizeof expirations);
    auto channel = Subscribe(m_endpoint, kResubscribeWaitMs);
    // The timer is still armed and watched, so the next tick makes another try.
    if (!channel) return {};
    Unwatch();
    CloseRetryTimer();
    WatchChannel(std::move(channel));
    // Whatever the new pxsim holds arrived while nobody listened.
    return {{true, kWholeBus}};
}

void SimNotifyRegistration::WatchChannel(std::unique_ptr<SimChannel> channel)
{
    m_channel = std::move(channel);
    Watch(m_channel->Socket());
}

void SimNotifyRegistration::WatchRetryTimer()
{
    m_retryTimer.Reset(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK));
    if (!m_retryTimer.Valid()) return;  // no renewal, as before: the watch simply ends
    itimerspec every{};
    // The interval is split because tv_nsec must stay below one second: 500 ms gives 0 s and
    // 500000000 ns.
    every.it_interval.tv_sec = kResubscribeIntervalMs / 1000;
    every.it_interval.tv_nsec = (kResubscribeIntervalMs % 1000) * 1000000L;
    // A zero it_value would leave the timer disarmed, so the first expiry is set one interval from
    // now.
    every.it_value = every.it_interval;
    timerfd_settime(m_retryTimer.Get(), 0, &every, nullptr);
    Watch(m_retryTimer.Get());
}

void SimNotifyRegistration::CloseRetryTimer()
{
    m_retryTimer.Reset();
}

std::unique_ptr<HidNotifyRegistration> RegisterSimNotify(const pxsim::Endpoint &endpoint, DOVRANE_WINDOW window,
                                                         const Log &log)
{
    return SimNotifyRegistration::Create(endpoint, window, log);
}

}  // namespace dovrane::sim
