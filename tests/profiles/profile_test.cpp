// Profiles: export then import gives the same block and re-exports byte for
// byte; import refuses anything it cannot take whole, naming the field and
// telling what kind of fault it is.
#include "profile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>

namespace {

using profiles::ExportProfile;
using profiles::ImportProfile;
using profiles::Profile;
using profiles::ProfileError;

// Takes two hex digits for each byte of the block, so the text must hold 32 digits for 16 bytes.
// Nothing checks the length: a shorter literal would be read past its end.
KeyDataBlock Block(const char *hex)
{
    KeyDataBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(std::stoul(std::string(hex + 2 * i, 2), nullptr, 16));
    return block;
}

TEST(Profile, ExportThenImportGivesTheSameBlock)
{
    // Byte 0 comes first, then six pairs of modifiers and usage, then three bytes of zero. In the
    // third block, 03 3e is Ctrl (01) and Shift (02) with F5 (3e), and 08 00 is the Windows key
    // with no usage beside it.
    const KeyDataBlock blocks[] = {
        DefaultKeyDataBlock(Model::Px10),
        DefaultKeyDataBlock(Model::Px20),
        Block("00033e0005012c0800043d0029000000"),  // Ctrl+Shift+F5, B, Ctrl+Space, Windows key, Alt+F4, Esc
        Block("000100080000000a00020000ff000000"),  // modifiers alone, an empty key, Shift with usage FF
        Block("00f0280e0400000000000000000000"
              "00"),  // bits beyond the four modifiers, Windows key beside a key
    };
    for (Model model : kModels) {
        // Each block goes through both models, the other model's default included: the model
        // decides the key names in the text, not which codes a key may have.
        for (const KeyDataBlock &block : blocks) {
            const std::string text = ExportProfile({model, block});
            const auto imported = ImportProfile(text);
            // Must be an ASSERT, because the lines below dereference the profile. The text in the
            // message shows what was refused.
            ASSERT_TRUE(imported.profile) << imported.error << "\n" << text;
            EXPECT_EQ(imported.kind, ProfileError::None);
            EXPECT_EQ(imported.profile->model, model);
            EXPECT_EQ(imported.profile->block, block) << text;
            // A name that was never set comes back unset, not as an empty text.
            EXPECT_FALSE(imported.profile->name);
            EXPECT_FALSE(imported.profile->description);
            // Comparing the text as well catches a change in layout or wording that leaves the
            // block equal.
            EXPECT_EQ(ExportProfile(*imported.profile), text);
        }
    }
}

TEST(Profile, ExportReadsAsDocumented)
{
    const std::string text = ExportProfile({Model::Px10, DefaultKeyDataBlock(Model::Px10)});
    // Matches at the very start or not at all, so nothing may come before the brace, and the order
    // of the fields is fixed too.
    EXPECT_EQ(text.rfind(
                  "{\n  \"format\": \"velorin-keys\",\n  \"version\": 1,\n  \"model\": \"PX-10\",\n  \"keys\": [\n", 0),
              0u)
        << text;
    // Each key stands on one line. The code is the modifier byte followed by the usage byte in
    // capital hex digits: no modifiers and usage 4E give 004E.
    EXPECT_NE(text.find("{ \"key\": \"Down\", \"combination\": \"Page Down\", \"code\": \"004E\" }"), std::string::npos)
        << text;
    // The last key has no comma after it and the array closes on the next line.
    EXPECT_NE(text.find("{ \"key\": \"Pause\", \"combination\": \"Up Arrow\", \"code\": \"0052\" }\n  ]"),
              std::string::npos)
        << text;
}

// A valid PX-10 profile with one part replaced.
std::string Edited(const std::string &from, const std::string &to)
{
    std::string text = ExportProfile({Model::Px10, DefaultKeyDataBlock(Model::Px10)});
    const std::size_t at = text.find(from);
    // A search text that no longer occurs would otherwise hand back a valid profile, and the case
    // would fail without telling why.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A piece of text the error must contain, and the kind of fault. A case that names no kind expects
// Damaged, meaning a file that claims to be a profile but breaks its rules.
struct BadProfile {
    const char *name;
    std::string text;
    const char *says;
    ProfileError kind = ProfileError::Damaged;
};

std::ostream &operator<<(std::ostream &os, const BadProfile &c)
{
    return os << c.name;
}

class BadProfileTest : public ::testing::TestWithParam<BadProfile> {};

TEST_P(BadProfileTest, IsRefusedNamingTheField)
{
    const auto imported = ImportProfile(GetParam().text);
    // A refused import gives no profile at all, not one filled in as far as the reading got.
    EXPECT_FALSE(imported.profile);
    EXPECT_NE(imported.error.find(GetParam().says), std::string::npos) << imported.error;
    EXPECT_EQ(imported.kind, GetParam().kind) << imported.error;
}

// Most cases break one thing in a valid profile, so the error can only come from that part. Format
// is judged before everything else, since without it the file is not a profile, and then version.
// FiveKeys removes the comma along with the first key, so the text stays valid JSON and the count
// is what fails. Paths count keys from 0 while the message for people counts from 1: keys[0] is
// "key 1 of a PX-10".
INSTANTIATE_TEST_SUITE_P(
    Profiles, BadProfileTest,
    ::testing::Values(
        BadProfile{"NotJson", "{ \"format\": ", "not valid JSON", ProfileError::NotAProfile},
        BadProfile{"NotAnObject", "[1, 2]", "must be a JSON object, not array", ProfileError::NotAProfile},
        BadProfile{"NoFormat", "{\"name\": \"a settings file of another program\"}", "profile.format: missing",
                   ProfileError::NotAProfile},
        BadProfile{"UnknownField", Edited("\"version\": 1,", "\"version\": 1, \"colour\": \"red\","),
                   "profile.colour: unknown field"},
        BadProfile{"MissingField", Edited("\"version\": 1,", ""), "profile.version: missing"},
        BadProfile{"OtherFormat", Edited("velorin-keys", "other-keys"), "profile.format: must be",
                   ProfileError::NotAProfile},
        BadProfile{"NewerVersion", Edited("\"version\": 1", "\"version\": 2"), "profile.version: must be 1",
                   ProfileError::NewerVersion},
        // A newer version may bring fields of its own: it still reads as newer, not as damaged.
        BadProfile{"NewerVersionWithItsOwnField", Edited("\"version\": 1,", "\"version\": 3, \"colour\": \"red\","),
                   "made by a newer Velorin", ProfileError::NewerVersion},
        BadProfile{"VersionZero", Edited("\"version\": 1", "\"version\": 0"), "profile.version: must be 1"},
        BadProfile{"VersionAsText", Edited("\"version\": 1", "\"version\": \"1\""), "profile.version"},
        BadProfile{"UnknownModel", Edited("PX-10", "PX-30"), "profile.model: must be", ProfileError::UnknownModel},
        BadProfile{"ModelAsNumber", Edited("\"PX-10\"", "10"), "profile.model: must be a string, not number"},
        BadProfile{"EmptyName", Edited("\"version\": 1,", "\"version\": 1, \"name\": \"\","),
                   "profile.name: must not be empty"},
        BadProfile{"NameOfTwoLines", Edited("\"version\": 1,", "\"version\": 1, \"name\": \"Power\\nPoint\","),
                   "profile.name: must be one line"},
        BadProfile{"NameAsNumber", Edited("\"version\": 1,", "\"version\": 1, \"name\": 7,"),
                   "profile.name: must be a string, not number"},
        BadProfile{"DescriptionWithATab", Edited("\"version\": 1,", "\"version\": 1, \"description\": \"a\\tb\","),
                   "profile.description: must be one line"},
        BadProfile{"KeysNotAnArray",
                   "{\"format\": \"velorin-keys\", \"version\": 1, \"model\": \"PX-10\", \"keys\": {}}",
                   "profile.keys: must be an array, not object"},
        BadProfile{"FiveKeys", Edited("{ \"key\": \"Down\", \"combination\": \"Page Down\", \"code\": \"004E\" },", ""),
                   "must hold 6 keys, not 5"},
        BadProfile{"KeyNotAnObject",
                   Edited("{ \"key\": \"Down\", \"combination\": \"Page Down\", \"code\": \"004E\" }", "\"004E\""),
                   "profile.keys[0]: must be an object, not string"},
        BadProfile{"UnknownKeyField", Edited("\"code\": \"004E\"", "\"code\": \"004E\", \"note\": \"\""),
                   "profile.keys[0].note: unknown field"},
        BadProfile{"MissingCode", Edited(", \"code\": \"004E\"", ""), "profile.keys[0].code: missing"},
        BadProfile{"CodeAsNumber", Edited("\"004E\"", "78"), "profile.keys[0].code: must be a string, not number"},
        BadProfile{"CodeNotHex", Edited("\"004E\"", "\"00G4\""), "profile.keys[0].code: must be 4 hex digits"},
        BadProfile{"CodeTooLong", Edited("\"004E\"", "\"0004E\""), "profile.keys[0].code: must be 4 hex digits"},
        BadProfile{"TextAndCodeDisagree", Edited("\"Page Down\"", "\"Ctrl+Page Down\""),
                   "profile.keys[0]: combination \"Ctrl+Page Down\" and code 004E (Page Down) disagree"},
        BadProfile{"KeysSwapped", Edited("\"key\": \"Down\"", "\"key\": \"Forward\""),
                   "profile.keys[0].key: key 1 of a PX-10 is \"Down\""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Profile, NamesAndTextsMatchInAnyCase)
{
    std::string text = ExportProfile({Model::Px20, Block("00033e0005012c0800043d0029000000")});
    // The plus signs are escaped because a bare one means repetition in a regular expression.
    text = std::regex_replace(text, std::regex("Ctrl\\+Shift\\+F5"), "ctrl+shift+f5");
    text = std::regex_replace(text, std::regex("\"Minus\""), "\"MINUS\"");
    // The model loses its hyphen as well as its capitals, and must still be recognised.
    text = std::regex_replace(text, std::regex("PX-20"), "px20");
    const auto imported = ImportProfile(text);
    ASSERT_TRUE(imported.profile) << imported.error;
    // The codes were left as they were, so this also shows that a combination in lower case is not
    // taken to disagree with its code.
    EXPECT_EQ(imported.profile->block, Block("00033e0005012c0800043d0029000000"));
}

// What a preset carries beside the keys: written back in its place, so an
// edited or shipped preset re-exports byte for byte.
TEST(Profile, NameAndDescriptionRoundTripInTheirPlace)
{
    // Letters beyond ASCII and quotation marks test the JSON text: the letters are written as they
    // are, the quotation marks with a backslash.
    Profile profile{Model::Px20, DefaultKeyDataBlock(Model::Px20), "Präsentation", "Folien vor und zurück — \"F5\""};
    const std::string text = ExportProfile(profile);
    // Name and description stand between version and model. The comparison covers the head of the
    // file only; the keys have their own test.
    EXPECT_EQ(text.rfind("{\n  \"format\": \"velorin-keys\",\n  \"version\": 1,\n  \"name\": \"Präsentation\",\n"
                         "  \"description\": \"Folien vor und zurück — \\\"F5\\\"\",\n  \"model\": \"PX-20\",\n",
                         0),
              0u)
        << text;
    const auto imported = ImportProfile(text);
    ASSERT_TRUE(imported.profile) << imported.error;
    EXPECT_EQ(imported.profile->name, profile.name);
    EXPECT_EQ(imported.profile->description, profile.description);
    EXPECT_EQ(ExportProfile(*imported.profile), text);

    // An empty description is one all the same, and stays.
    profile.name.reset();
    // An optional holding an empty text differs from an unset one: it is exported as a field,
    // while the name reset above is left out. The importer accepts an empty description although
    // it refuses an empty name.
    profile.description = "";
    const auto described = ImportProfile(ExportProfile(profile));
    ASSERT_TRUE(described.profile) << described.error;
    EXPECT_FALSE(described.profile->name);
    EXPECT_EQ(described.profile->description, "");
    EXPECT_NE(ExportProfile(*described.profile).find("\"description\": \"\","), std::string::npos);
}

// A profile written by an earlier Velorin, fields in any order and with
// combinations in any case, still imports.
TEST(Profile, AnEarlierProfileStillImports)
{
    // Fields may come in any order within an object, but the keys themselves stay in the order of
    // the model, which the importer insists on.
    const std::string earlier = R"({"keys": [
        {"code": "004B", "combination": "page up", "key": "minus"},
        {"key": "Play/Pause", "combination": "Page Down", "code": "004E"},
        {"key": "Stop", "combination": "B", "code": "0005"},
        {"key": "Plus", "combination": "F5", "code": "003E"},
        {"key": "Forward", "combination": "Up Arrow", "code": "0052"},
        {"key": "Back", "combination": "Down Arrow", "code": "0051"}],
      "model": "PX-20", "version": 1, "format": "velorin-keys"})";
    const auto imported = ImportProfile(earlier);
    ASSERT_TRUE(imported.profile) << imported.error;
    EXPECT_EQ(imported.profile->block, DefaultKeyDataBlock(Model::Px20));
    // Exporting again gives the usual form: field order, spacing and capitals of the old text are
    // not kept.
    EXPECT_EQ(ExportProfile(*imported.profile), ExportProfile({Model::Px20, DefaultKeyDataBlock(Model::Px20)}));
}

// A text a caller made need not be UTF-8; the export stays a readable profile.
TEST(Profile, ANameThatIsNotUtf8ExportsAsAReplacementCharacter)
{
    // In UTF-8, E9 opens a sequence of three bytes, and here nothing follows it. JSON text must be
    // UTF-8, so writing the byte as it is would make a file that the import refuses.
    const std::string text = ExportProfile({Model::Px10, DefaultKeyDataBlock(Model::Px10), std::string("Caf\xE9"), {}});
    const auto imported = ImportProfile(text);
    ASSERT_TRUE(imported.profile) << imported.error << "\n" << text;
    // EF BF BD is the replacement character U+FFFD in UTF-8. It takes the place of the bad byte
    // alone; "Caf" before it is kept.
    EXPECT_EQ(imported.profile->name, "Caf\xEF\xBF\xBD");
}

}  // namespace
