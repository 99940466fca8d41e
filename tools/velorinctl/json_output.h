// What velorinctl prints with --json: one document per run, always an object
// that opens with "format" ("velorinctl-" and the command: "velorinctl-list")
// and "version". A failure adds "error": {"code", "reason"}. Profiles keep
// their own format (profile.h); this is the tool's output, not a file.
#ifndef VELORINCTL_JSON_OUTPUT_H
#define VELORINCTL_JSON_OUTPUT_H

#include "command_failure.h"
#include "key_data_block.h"
#include "model.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace velorinctl {

using Json = nlohmann::ordered_json;

// Raised only for a change a script would have to be told about: a field
// renamed, removed or given another meaning. New fields keep the version.
constexpr int kJsonOutputVersion = 1;

// {"format": "velorinctl-COMMAND", "version": 1}
Json Envelope(std::string_view command);

// The six keys: [{"slot": 1, "key": "Down", "combination": "Page Down", "code": "004E"}, ...]
Json KeysJson(Model model, const KeyDataBlock &block);

// {"code": "no-remote", "reason": "..."}
Json ErrorJson(const CommandFailure &failure);

// The document's text. A path or a system's error text may carry bytes that
// are not UTF-8 (a folder named in a legacy encoding); they are printed as
// U+FFFD rather than ending the tool.
std::string JsonText(const Json &value);

}  // namespace velorinctl

#endif
