/*
 * Writes a profile as JSON text and reads such text back under strict checks. Export takes each
 * slot's two bytes from the block and derives both the hex code and the combination from them.
 * Import goes the other way from the hex code alone and uses the combination only as a
 * cross-check. It works from the outside in, through syntax, field names, header fields and then
 * each key, and the first fault ends it. The block is built only after every key has passed.
 */
#include "profile.h"

#include "remote_keys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>

namespace velorinctl {

namespace {

using nlohmann::json;

constexpr std::size_t kModsByte = 1;  // of key 0; each key takes two bytes
constexpr std::size_t kBytesPerKey = 2;
constexpr std::size_t kCodeDigits = 4;

std::string CodeHex(const KeyCode &code)
{
    char text[kCodeDigits + 1];
    std::snprintf(text, sizeof text, "%02X%02X", code.mods, code.usage);
    return text;
}

// Length and digits are checked first because std::stoul would also take a sign, leading spaces or
// trailing text, and throws when it finds no digits. "024E" becomes 0x024E, which splits into mods
// 0x02 and usage 0x4E.
std::optional<KeyCode> ParseCodeHex(const std::string &text)
{
    if (text.size() != kCodeDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const unsigned long value = std::stoul(text, nullptr, 16);
    return KeyCode{static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)};
}

// Slot 0 is read from bytes 1 and 2 and slot 5 from bytes 11 and 12, modifiers first; byte 0
// belongs to no key. The slot is not checked here, so callers keep it from 0 to kKeyCount - 1.
KeyCode KeyAt(const KeyDataBlock &block, int slot)
{
    const std::size_t offset = kModsByte + kBytesPerKey * static_cast<std::size_t>(slot);
    return {block[offset], block[offset + 1]};
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as much of b as a is long. The casts
    // keep bytes above 0x7F from reaching std::tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const char *TypeName(const json &value)
{
    return value.type_name();
}

// Why a JSON object does not have exactly these fields, or empty.
std::string CheckFields(const json &object, const std::string &where, std::initializer_list<const char *> fields)
{
    // Unknown fields are looked for before missing ones, so a misspelt name is reported as itself
    // and not as the absence of the right one.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::none_of(fields.begin(), fields.end(), [&](const char *f) { return it.key() == f; }))
            return where + "." + it.key() + ": unknown field";
    }
    for (const char *field : fields) {
        if (!object.contains(field)) return where + "." + field + ": missing";
    }
    return {};
}

ProfileImport Refuse(std::string why)
{
    return {std::nullopt, std::move(why)};
}

}  // namespace

std::string ExportProfile(const Profile &profile)
{
    json keys = json::array();
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const KeyCode code = KeyAt(profile.block, slot);
        json entry = json::object();
        entry["key"] = std::string(RemoteKeyNames(profile.model)[static_cast<std::size_t>(slot)]);
        entry["combination"] = KeyCodeText(code);
        entry["code"] = CodeHex(code);
        keys.push_back(std::move(entry));
    }
    // Written field by field, so the file reads in the documented order.
    std::string text = "{\n";
    // A json object sorts its names, so dumping a whole document would lose this order. dump()
    // serves single strings here, for their quotes and escapes.
    text += "  \"format\": " + json(std::string(kProfileFormat)).dump() + ",\n";
    text += "  \"version\": " + std::to_string(kProfileVersion) + ",\n";
    text += "  \"model\": " + json(std::string(ModelName(profile.model))).dump() + ",\n";
    text += "  \"keys\": [\n";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json &k = keys[i];
        text += "    { \"key\": " + k["key"].dump() + ", \"combination\": " + k["combination"].dump() +
                ", \"code\": " + k["code"].dump() + " }" + (i + 1 < keys.size() ? "," : "") + "\n";
    }
    text += "  ]\n}\n";
    return text;
}

ProfileImport ImportProfile(std::string_view text)
{
    // The last argument turns exceptions off: text that does not parse gives a discarded value
    // instead.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return Refuse("not valid JSON");
    if (!document.is_object())
        return Refuse("the profile must be a JSON object, not " + std::string(TypeName(document)));
    // Has to come before the lookups below, since operator[] on a const json object requires the
    // name to exist.
    if (std::string why = CheckFields(document, "profile", {"format", "version", "model", "keys"}); !why.empty())
        return Refuse(why);

    const json &format = document["format"];
    if (!format.is_string() || format.get<std::string>() != kProfileFormat)
        return Refuse("profile.format: must be \"" + std::string(kProfileFormat) + "\"");
    const json &version = document["version"];
    // The type is tested before get, which throws on a string. A version written as 1.0 is refused
    // too, because it parses as a floating-point number.
    if (!version.is_number_integer() || version.get<long long>() != kProfileVersion)
        return Refuse("profile.version: must be " + std::to_string(kProfileVersion) + " (this tool reads version " +
                      std::to_string(kProfileVersion) + ")");
    const json &modelField = document["model"];
    const std::optional<Model> model =
        modelField.is_string() ? ParseModelName(modelField.get<std::string>()) : std::nullopt;
    if (!model) return Refuse("profile.model: must be \"PX-10\" or \"PX-20\"");
    const json &keys = document["keys"];
    if (!keys.is_array()) return Refuse("profile.keys: must be an array, not " + std::string(TypeName(keys)));
    if (keys.size() != static_cast<std::size_t>(kKeyCount))
        return Refuse("profile.keys: must hold " + std::to_string(kKeyCount) + " keys, not " +
                      std::to_string(keys.size()));

    std::array<KeyCode, kKeyCount> codes{};
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const json &entry = keys[static_cast<std::size_t>(slot)];
        const std::string where = "profile.keys[" + std::to_string(slot) + "]";
        if (!entry.is_object()) return Refuse(where + ": must be an object, not " + std::string(TypeName(entry)));
        if (std::string why = CheckFields(entry, where, {"key", "combination", "code"}); !why.empty())
            return Refuse(why);
        // Once this loop has passed, the get<std::string> calls below cannot meet a value of
        // another type, on which they would throw.
        for (const char *field : {"key", "combination", "code"}) {
            if (!entry[field].is_string())
                return Refuse(where + "." + field + ": must be a string, not " + std::string(TypeName(entry[field])));
        }
        const std::string_view expectedKey = RemoteKeyNames(*model)[static_cast<std::size_t>(slot)];
        // Position decides the slot and the name only confirms it; entries are not sorted into
        // place. The path counts from 0 and the text from 1, so a wrong name at slot 2 reads
        // "profile.keys[2].key: key 3 of a ...".
        if (!EqualIgnoringCase(entry["key"].get<std::string>(), expectedKey))
            return Refuse(where + ".key: key " + std::to_string(slot + 1) + " of a " + std::string(ModelName(*model)) +
                          " is \"" + std::string(expectedKey) + "\", not \"" + entry["key"].get<std::string>() + "\"");
        const std::optional<KeyCode> code = ParseCodeHex(entry["code"].get<std::string>());
        if (!code)
            return Refuse(where + ".code: must be 4 hex digits (modifier bits, then the key's usage), not \"" +
                          entry["code"].get<std::string>() + "\"");
        const std::string shown = KeyCodeText(*code);
        // The combination is never parsed, only compared with the text made from the code. Someone
        // who edits just one of the two gets a refusal, rather than having the other silently win.
        if (!EqualIgnoringCase(entry["combination"].get<std::string>(), shown))
            return Refuse(where + ": combination \"" + entry["combination"].get<std::string>() + "\" and code " +
                          entry["code"].get<std::string>() + " (" + (shown.empty() ? "no key" : shown) + ") disagree");
        codes[static_cast<std::size_t>(slot)] = *code;
    }
    return {Profile{*model, BuildKeyDataBlock(codes)}, {}};
}

}  // namespace velorinctl
