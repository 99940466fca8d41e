// TranslateUdevEvent, with what the udev daemon sends for a hidraw node.
// An event comes out for "add" and "remove" of a hidraw node only, and its
// path is the one enumeration lists for the same device (so that a removal
// finds the device it removes), or the bare node when the devpath does not
// name the HID device.
//
// Input: action, devpath, sysname and dev root, separated by 0x1E. An action,
// devpath or sysname that is missing or a single NUL byte is a null pointer;
// a missing dev root is "/dev".
#include "fuzz_support.h"
#include "hidraw_path.h"
#include "udev_notify.h"

#include <optional>
#include <string>

namespace {

using namespace dovrane::hidraw;

// The HID device's sysfs name from ".../<HID device>/hidraw/<node>", as the
// "device" link of the node resolves; empty when the devpath has another shape.
std::string HidDeviceOf(const std::string &devpath, const std::string &node)
{
    const std::string tail = "/hidraw/" + node;
    if (devpath.size() <= tail.size() || devpath.compare(devpath.size() - tail.size(), tail.size(), tail) != 0) {
        return {};
    }
    const std::string hidDir = devpath.substr(0, devpath.size() - tail.size());
    return hidDir.substr(hidDir.rfind('/') + 1);  // npos + 1 == 0: no slash, the whole
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const auto fields = velorin::fuzz::SplitFields(velorin::fuzz::AsText(data, size));
    // What arrives through libudev is C strings: nothing past a NUL byte.
    std::optional<std::string> text[4];
    for (std::size_t i = 0; i < 4 && i < fields.size(); ++i) {
        if (fields[i] != std::string_view("\0", 1)) text[i] = std::string(fields[i]).c_str();
    }
    const char *action = text[0] ? text[0]->c_str() : nullptr;
    const char *devpath = text[1] ? text[1]->c_str() : nullptr;
    const char *sysname = text[2] ? text[2]->c_str() : nullptr;
    const std::string devRoot = text[3] ? *text[3] : "/dev";

    const auto event = TranslateUdevEvent(action, devpath, sysname, devRoot);
    const bool add = text[0] == "add";
    const bool remove = text[0] == "remove";
    const bool node = text[2] && IsHidrawNodeName(*text[2]);
    FUZZ_CHECK(event.has_value() == ((add || remove) && node));
    if (!event) return 0;
    FUZZ_CHECK(event->arrival == add);

    const std::string hidName = text[1] ? HidDeviceOf(*text[1], *text[2]) : std::string();
    if (const auto listed = ComposeDevicePath(devRoot, *text[2], hidName)) {
        FUZZ_CHECK(event->path == *listed);
        const auto parts = ParseDevicePath(event->path);
        FUZZ_CHECK(parts && parts->node == *text[2] && parts->hidName == hidName);
    } else {
        std::string root = devRoot;
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        FUZZ_CHECK(event->path == (root == "/" ? "" : root) + "/" + *text[2]);
    }
    return 0;
}
