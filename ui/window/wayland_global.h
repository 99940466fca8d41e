// Binding one of the compositor's globals over Qt's Wayland connection.
#ifndef VELORIN_WAYLAND_GLOBAL_H
#define VELORIN_WAYLAND_GLOBAL_H

#include <cstdint>

struct wl_display;
struct wl_interface;
struct wl_proxy;

// The first global of that interface, bound at its version or maxVersion if
// lower, with its events dispatched by Qt along with its own; nullptr when
// the compositor has none. The search runs on a queue of its own, so none of
// Qt's events are dispatched or held up meanwhile.
wl_proxy *BindWaylandGlobal(wl_display *display, const wl_interface *interface, uint32_t maxVersion);

#endif
