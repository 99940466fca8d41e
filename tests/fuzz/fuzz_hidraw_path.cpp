// The device path of a hidraw interface, "<dev root>/<node>[<HID device>]".
// A path that parses is made of exactly its parts; composing parts and
// parsing the result gives them back; and no device path is a prefix of
// another (the presence check compares prefixes).
//
// Input: the whole input is parsed as a path. Split at 0x1E, fields 0-2 are
// composed as dev root, node and HID device name, and fields 0 and 1 are
// checked against each other for the prefix rule.
#include "fuzz_support.h"
#include "hidraw_path.h"

#include <string>

namespace {

using namespace dovrane::hidraw;

void CheckParsed(const std::string &path)
{
    const auto parts = ParseDevicePath(path);
    if (!parts) return;
    FUZZ_CHECK(parts->nodePath + "[" + parts->hidName + "]" == path);
    FUZZ_CHECK(IsHidrawNodeName(parts->node));
    FUZZ_CHECK(IsValidHidName(parts->hidName));
    FUZZ_CHECK(parts->nodePath.size() > parts->node.size());
    FUZZ_CHECK(parts->nodePath.compare(parts->nodePath.size() - parts->node.size() - 1, std::string::npos,
                                       "/" + parts->node) == 0);
}

void CheckComposed(const std::string &root, const std::string &node, const std::string &hidName)
{
    const auto path = ComposeDevicePath(root, node, hidName);
    FUZZ_CHECK(path.has_value() ==
               (IsHidrawNodeName(node) && IsValidHidName(hidName) && root.find_first_of("[]") == std::string::npos));
    if (!path) return;
    const auto parts = ParseDevicePath(*path);
    FUZZ_CHECK(parts);
    FUZZ_CHECK(parts->node == node);
    FUZZ_CHECK(parts->hidName == hidName);
    std::string trimmed = root;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    FUZZ_CHECK(parts->nodePath == (trimmed == "/" ? "" : trimmed) + "/" + node);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view input = velorin::fuzz::AsText(data, size);
    CheckParsed(std::string(input));

    const auto fields = velorin::fuzz::SplitFields(input);
    std::vector<std::string> parts(fields.begin(), fields.end());
    parts.resize(3);
    CheckParsed(parts[0]);
    CheckParsed(parts[1]);
    CheckComposed(parts[0], parts[1], parts[2]);

    if (parts[0] != parts[1] && ParseDevicePath(parts[0]) && ParseDevicePath(parts[1])) {
        FUZZ_CHECK(parts[1].rfind(parts[0], 0) != 0);
        FUZZ_CHECK(parts[0].rfind(parts[1], 0) != 0);
    }
    return 0;
}
