/*
 * Builds the parts of a JSON document and turns a finished one into text. A command starts from
 * Envelope, adds its own members and hands the whole to JsonText. The ordered type keeps members
 * in the order they were added, which is why format and version come first.
 */
#include "json_output.h"

#include "hex_text.h"
#include "remote_keys.h"

namespace velorinctl {

using profiles::RemoteKeyNames;

namespace {
constexpr std::string_view kFormatPrefix = "velorinctl-";
}  // namespace

Json Envelope(std::string_view command)
{
    return Json{{"format", std::string(kFormatPrefix) + std::string(command)}, {"version", kJsonOutputVersion}};
}

Json KeysJson(Model model, const KeyDataBlock &block)
{
    Json keys = Json::array();
    const auto decoded = DecodeKeyDataBlock(block.data());
    // slot runs from 0 as an index into the decoded keys and the names alike; the document counts
    // from 1, so index 0 is printed as slot 1.
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const DecodedKey &key = decoded[static_cast<std::size_t>(slot)];
        keys.push_back({{"slot", slot + 1},
                        {"key", std::string(RemoteKeyNames(model)[static_cast<std::size_t>(slot)])},
                        {"combination", key.label},
                        {"code", KeyCodeHex(key.keyCode)}});
    }
    return keys;
}

Json ErrorJson(const CommandFailure &failure)
{
    return Json{{"code", FailureCodeName(failure.code)}, {"reason", failure.reason}};
}

std::string JsonText(const Json &value)
{
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace velorinctl
