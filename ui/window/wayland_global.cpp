/*
 * Finds one Wayland global by its interface name and binds it, or returns null when the compositor
 * does not announce it. The registry gets a private event queue, so waiting for the announcements
 * does not run listeners on the default queue.
 */
#include "wayland_global.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace {

struct Search {
    const wl_interface *interface;
    uint32_t name = 0;
    uint32_t version = 0;
};

void OnGlobal(void *data, wl_registry *, uint32_t name, const char *interface, uint32_t version)
{
    auto *search = static_cast<Search *>(data);
    // Zero means nothing found yet, so the first match is kept.
    if (search->name == 0 && std::strcmp(interface, search->interface->name) == 0) {
        search->name = name;
        search->version = version;
    }
}

void OnGlobalRemove(void *, wl_registry *, uint32_t)
{}

}  // namespace

wl_proxy *BindWaylandGlobal(wl_display *display, const wl_interface *interface, uint32_t maxVersion)
{
    static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    Search search{interface};
    wl_event_queue *queue = wl_display_create_queue(display);
    // The registry inherits its queue from this wrapper at creation; the display's own queue stays
    // unchanged.
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue);
    wl_registry *registry = wl_display_get_registry(wrapper);
    wl_registry_add_listener(registry, &listener, &search);
    wl_display_roundtrip_queue(display, queue);
    wl_proxy *bound = nullptr;
    if (search.name != 0) {
        // An announced version 5 with maxVersion 3 binds version 3.
        bound = static_cast<wl_proxy *>(
            wl_registry_bind(registry, search.name, interface, std::min(search.version, maxVersion)));
        // The proxy has to leave the private queue before that is destroyed below.
        wl_proxy_set_queue(bound, nullptr);  // the default queue, which Qt dispatches
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return bound;
}
