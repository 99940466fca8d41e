// A pointer for headless Wayland compositors (wlroots: sway): clicks the left
// button at absolute positions through the wlroots virtual-pointer protocol,
// which headless sway offers as its only pointer. Reads lines "X Y" from
// standard input, one click each (in output pixels of a WIDTH x HEIGHT
// layout), answers "ok" once the compositor has taken it, and keeps its
// pointer until standard input ends, so the seat keeps a pointer throughout.
// Usage: wl_pointer_click WIDTH HEIGHT
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// The two interfaces, written from the protocol's description: only the
// requests this tool sends, in their protocol order (opcodes are positions).
extern const wl_interface kVirtualPointerInterface;

const wl_message kPointerRequests[] = {
    {"motion", "uff", nullptr}, {"motion_absolute", "uuuuu", nullptr},
    {"button", "uuu", nullptr}, {"axis", "uuf", nullptr},
    {"frame", "", nullptr},
};
constexpr uint32_t kMotionAbsolute = 1;
constexpr uint32_t kButton = 2;
constexpr uint32_t kFrame = 4;
const wl_interface kVirtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 5, kPointerRequests, 0, nullptr};

const wl_interface *kCreateTypes[] = {&wl_seat_interface, &kVirtualPointerInterface};
const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes}};
constexpr uint32_t kCreateVirtualPointer = 0;
const wl_interface kManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 1, kManagerRequests, 0, nullptr};

constexpr uint32_t kLeftButton = 0x110;  // BTN_LEFT

struct Globals {
    wl_seat *seat = nullptr;
    wl_proxy *manager = nullptr;
};

void OnGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, kManagerInterface.name) == 0)
        globals->manager = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &kManagerInterface, 1));
}

void OnGlobalRemove(void *, wl_registry *, uint32_t)
{}

uint32_t Now(uint32_t &clock)
{
    return clock += 10;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: wl_pointer_click WIDTH HEIGHT\n");
        return 2;
    }
    const auto width = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wl_pointer_click: no Wayland display\n");
        return 1;
    }
    Globals globals;
    static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fprintf(stderr, "wl_pointer_click: the compositor has no virtual pointers\n");
        return 1;
    }
    wl_proxy *pointer = wl_proxy_marshal_constructor(globals.manager, kCreateVirtualPointer, &kVirtualPointerInterface,
                                                     globals.seat, nullptr);
    wl_display_roundtrip(display);

    uint32_t clock = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        unsigned x = 0;
        unsigned y = 0;
        if (std::sscanf(line.c_str(), "%u %u", &x, &y) != 2) continue;
        wl_proxy_marshal(pointer, kMotionAbsolute, Now(clock), x, y, width, height);
        wl_proxy_marshal(pointer, kFrame);
        wl_proxy_marshal(pointer, kButton, Now(clock), kLeftButton, WL_POINTER_BUTTON_STATE_PRESSED);
        wl_proxy_marshal(pointer, kFrame);
        wl_proxy_marshal(pointer, kButton, Now(clock), kLeftButton, WL_POINTER_BUTTON_STATE_RELEASED);
        wl_proxy_marshal(pointer, kFrame);
        if (wl_display_roundtrip(display) < 0) return 1;
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
