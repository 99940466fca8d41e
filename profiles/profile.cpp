/*
 * Turns a profile into JSON text and back. Export decodes the key data block into one entry per
 * key; import checks the text from the outside in (JSON, format, version, fields, model, keys) and
 * builds the block once every key has passed. The first problem found ends the import, with a kind
 * for the program and a text naming the field. The helpers return that text, empty meaning
 * success, and the order of checks matters because later steps read fields whose presence and type
 * earlier ones established.
 */
#include "profile.h"

#include "hex_text.h"
#include "remote_keys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace profiles {

namespace {

using nlohmann::json;

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // The size test comes first, as std::equal would read past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const char *TypeName(const json &value)
{
    return value.type_name();
}

// Why a JSON object has a field not among these, or one of required is
// missing; empty when neither.
std::string CheckFields(const json &object, const std::string &where, std::initializer_list<const char *> fields,
                        std::initializer_list<const char *> required)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        // it.key() is a std::string, so this compares contents, not pointers. With where
        // "profile.keys[2]", a stray "note" gives "profile.keys[2].note: unknown field".
        if (std::none_of(fields.begin(), fields.end(), [&](const char *f) { return it.key() == f; }))
            return where + "." + it.key() + ": unknown field";
    }
    for (const char *field : required) {
        if (!object.contains(field)) return where + "." + field + ": missing";
    }
    return {};
}

ProfileImport Refuse(ProfileError kind, std::string why)
{
    // Carries no profile, which is how a caller tells a refusal from a result.
    return {std::nullopt, std::move(why), kind};
}

// A field's text as JSON. A text a caller made may not be UTF-8; it is
// written with U+FFFD rather than failing the export.
std::string Quoted(const std::string &text)
{
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// A name or description is one line: a menu shows it as one.
bool IsOneLine(const std::string &text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Tabs and line breaks are refused; bytes from 0x80 up pass, so UTF-8 letters are allowed.
        return byte < 0x20 || byte == 0x7F;
    });
}

// Reads the optional one-line text `field`; an error text, or empty.
std::string ReadLine(const json &document, const char *field, bool mayBeEmpty, std::optional<std::string> &into)
{
    // An absent field is no error and leaves `into` unset, which keeps it distinct from a field
    // that is present but empty.
    if (!document.contains(field)) return {};
    const json &value = document[field];
    const std::string where = std::string("profile.") + field;
    // The type is tested before get, which throws on a value that is not a string.
    if (!value.is_string()) return where + ": must be a string, not " + std::string(TypeName(value));
    const std::string text = value.get<std::string>();
    if (!mayBeEmpty && text.empty()) return where + ": must not be empty";
    if (!IsOneLine(text)) return where + ": must be one line, without control characters";
    into = text;
    return {};
}

// Reads key `slot` of a profile into `code`; an error text, or empty.
std::string CheckKey(const json &entry, const std::string &where, Model model, int slot, KeyCode &code)
{
    if (!entry.is_object()) return where + ": must be an object, not " + std::string(TypeName(entry));
    // Must precede the loop below: indexing a const JSON object by a field it lacks is undefined.
    if (std::string why = CheckFields(entry, where, {"key", "combination", "code"}, {"key", "combination", "code"});
        !why.empty())
        return why;
    for (const char *field : {"key", "combination", "code"}) {
        if (!entry[field].is_string())
            return where + "." + field + ": must be a string, not " + std::string(TypeName(entry[field]));
    }
    const std::string key = entry["key"].get<std::string>();
    const std::string combination = entry["combination"].get<std::string>();
    const std::string hex = entry["code"].get<std::string>();
    // The position in the array decides which key an entry is for, so entries in another order are
    // refused. Messages count from 1: slot 0 is "key 1".
    const std::string_view expectedKey = RemoteKeyNames(model)[static_cast<std::size_t>(slot)];
    if (!EqualIgnoringCase(key, expectedKey))
        return where + ".key: key " + std::to_string(slot + 1) + " of a " + std::string(ModelName(model)) + " is \"" +
               std::string(expectedKey) + "\", not \"" + key + "\"";
    const std::optional<KeyCode> parsed = ParseKeyCodeHex(hex);
    if (!parsed)
        return where + ".code: must be 4 hex digits (modifier bits, then the key's usage), not \"" + hex + "\"";
    // The combination repeats what the code says, for people to read. It is worked out again from
    // the code and compared, so a file edited in just one of the two is refused instead of one
    // silently winning.
    const std::string shown = KeyCodeText(*parsed);
    if (!EqualIgnoringCase(combination, shown))
        return where + ": combination \"" + combination + "\" and code " + hex + " (" +
               (shown.empty() ? "no key" : shown) + ") disagree";
    // Written last, so a refused entry leaves the caller's code untouched.
    code = *parsed;
    return {};
}

}  // namespace

std::string ExportProfile(const Profile &profile)
{
    // Written field by field, so the file reads in the documented order.
    std::string text = "{\n";
    text += "  \"format\": " + Quoted(std::string(kProfileFormat)) + ",\n";
    text += "  \"version\": " + std::to_string(kProfileVersion) + ",\n";
    // An unset name or description is left out, not written as empty: the import would refuse an
    // empty name.
    if (profile.name) text += "  \"name\": " + Quoted(*profile.name) + ",\n";
    if (profile.description) text += "  \"description\": " + Quoted(*profile.description) + ",\n";
    text += "  \"model\": " + Quoted(ModelName(profile.model)) + ",\n";
    text += "  \"keys\": [\n";
    // The block is the source for the keys; label and code come from the same decoded key, so the
    // two agree in the file.
    const auto keys = DecodeKeyDataBlock(profile.block.data());
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const DecodedKey &key = keys[static_cast<std::size_t>(slot)];
        // Each entry but the last is followed by a comma, as JSON allows none before the closing
        // bracket.
        text += "    { \"key\": " + Quoted(std::string(RemoteKeyNames(profile.model)[static_cast<std::size_t>(slot)])) +
                ", \"combination\": " + Quoted(key.label) + ", \"code\": " + Quoted(KeyCodeHex(key.keyCode)) + " }" +
                (slot + 1 < kKeyCount ? "," : "") + "\n";
    }
    text += "  ]\n}\n";
    return text;
}

ProfileImport ImportProfile(std::string_view text)
{
    // The false turns exceptions off: bad text comes back as a discarded value.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return Refuse(ProfileError::NotAProfile, "not valid JSON");
    if (!document.is_object())
        return Refuse(ProfileError::NotAProfile,
                      "the profile must be a JSON object, not " + std::string(TypeName(document)));

    // The format and its version first: a newer version may bring fields
    // this one does not know, and is to be told apart from a damaged file.
    if (!document.contains("format")) return Refuse(ProfileError::NotAProfile, "profile.format: missing");
    const json &format = document["format"];
    // The type test guards get, which would throw on a number or an object.
    if (!format.is_string() || format.get<std::string>() != kProfileFormat)
        return Refuse(ProfileError::NotAProfile, "profile.format: must be \"" + std::string(kProfileFormat) + "\"");
    if (!document.contains("version")) return Refuse(ProfileError::Damaged, "profile.version: missing");
    const json &version = document["version"];
    const std::string versionRule = "profile.version: must be " + std::to_string(kProfileVersion);
    // Asked before the general mismatch, so a higher whole number is reported as newer. A lower
    // one, a fraction or a string falls to the next test and counts as damaged.
    if (version.is_number_integer() && version.get<long long>() > kProfileVersion)
        return Refuse(ProfileError::NewerVersion,
                      versionRule + ", not " + version.dump() +
                          ": the profile was made by a newer Velorin, which reads version " +
                          std::to_string(kProfileVersion));
    if (!version.is_number_integer() || version.get<long long>() != kProfileVersion)
        return Refuse(ProfileError::Damaged, versionRule);
    // Format and version are allowed but not listed as required, since their presence was settled
    // above.
    if (std::string why = CheckFields(document, "profile",
                                      {"format", "version", "name", "description", "model", "keys"}, {"model", "keys"});
        !why.empty())
        return Refuse(ProfileError::Damaged, why);

    Profile profile;
    // The false refuses an empty name; the description below may be empty.
    if (std::string why = ReadLine(document, "name", false, profile.name); !why.empty())
        return Refuse(ProfileError::Damaged, why);
    if (std::string why = ReadLine(document, "description", true, profile.description); !why.empty())
        return Refuse(ProfileError::Damaged, why);
    const json &modelField = document["model"];
    if (!modelField.is_string())
        return Refuse(ProfileError::Damaged,
                      "profile.model: must be a string, not " + std::string(TypeName(modelField)));
    const std::optional<Model> model = ParseModelName(modelField.get<std::string>());
    // Has a kind of its own, so a well-formed name of some other model is told apart from damage.
    if (!model) return Refuse(ProfileError::UnknownModel, "profile.model: must be \"PX-10\" or \"PX-20\"");
    profile.model = *model;
    const json &keys = document["keys"];
    if (!keys.is_array())
        return Refuse(ProfileError::Damaged, "profile.keys: must be an array, not " + std::string(TypeName(keys)));
    // The exact count makes the indexing below valid; a short array would be read past its end.
    if (keys.size() != static_cast<std::size_t>(kKeyCount))
        return Refuse(ProfileError::Damaged, "profile.keys: must hold " + std::to_string(kKeyCount) + " keys, not " +
                                                 std::to_string(keys.size()));

    // Codes are collected here first, and a refusal at a late key returns without a half-filled
    // profile.
    std::array<KeyCode, kKeyCount> codes{};
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const json &entry = keys[static_cast<std::size_t>(slot)];
        const std::string where = "profile.keys[" + std::to_string(slot) + "]";
        if (std::string why = CheckKey(entry, where, *model, slot, codes[static_cast<std::size_t>(slot)]); !why.empty())
            return Refuse(ProfileError::Damaged, why);
    }
    profile.block = BuildKeyDataBlock(codes);
    return {std::move(profile), {}, ProfileError::None};
}

}  // namespace profiles
