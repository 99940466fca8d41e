// The choice of language, the catalog made from the .ts files, and filling
// in a translation's placeholders.
#include "res/string_table.h"
#include "res/ui_text.h"
#include "res/ui_text_catalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The preferred languages stand in order of preference, as locale names or BCP 47 tags. An empty
// chosen means that no catalog is used and the English source texts stay.
struct ChoiceCase {
    const char *name;
    std::vector<std::string> preferred;
    std::string chosen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase.
void PrintTo(const ChoiceCase &c, std::ostream *out)
{
    *out << c.name;
}

class LanguageChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, TakesTheFirstPreferredLanguageThatIsTranslated)
{
    EXPECT_EQ(ChooseUiLanguage(GetParam().preferred), GetParam().chosen);
}

// The search goes down the list until an entry settles it. {"sv-SE", "pl-PL"} passes over Swedish,
// which has no catalog, and gives "pl"; {"en-US", "de-DE"} gives "" because English needs no
// catalog and ends the search before German. Traditional Chinese never falls back to zh_CN:
// "zh-TW" alone gives "", and "zh-Hant-HK" leaves the choice to the "ja-JP" after it. The case
// names become part of the test names, so they must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageChoice,
    testing::Values(
        ChoiceCase{"glibc_locale", {"de_DE.UTF-8"}, "de"}, ChoiceCase{"bcp47", {"fr-FR"}, "fr"},
        ChoiceCase{"language_alone", {"it"}, "it"}, ChoiceCase{"other_region", {"de-AT"}, "de"},
        ChoiceCase{"modifier", {"es_ES.UTF-8@euro"}, "es"}, ChoiceCase{"brazilian", {"pt_BR.UTF-8"}, "pt_BR"},
        ChoiceCase{"brazilian_bcp47", {"pt-BR"}, "pt_BR"}, ChoiceCase{"portuguese_takes_brazilian", {"pt-PT"}, "pt_BR"},
        ChoiceCase{"simplified_chinese", {"zh_CN.UTF-8"}, "zh_CN"},
        ChoiceCase{"simplified_script", {"zh-Hans-CN"}, "zh_CN"}, ChoiceCase{"chinese_alone", {"zh"}, "zh_CN"},
        ChoiceCase{"singapore", {"zh-SG"}, "zh_CN"}, ChoiceCase{"traditional_not_simplified", {"zh-TW"}, ""},
        ChoiceCase{"traditional_script", {"zh-Hant-HK", "ja-JP"}, "ja"},
        ChoiceCase{"untranslated_then_translated", {"sv-SE", "pl-PL"}, "pl"},
        ChoiceCase{"english_first_wins", {"en-US", "de-DE"}, ""}, ChoiceCase{"c_locale", {"C"}, ""},
        ChoiceCase{"posix_locale", {"POSIX"}, ""}, ChoiceCase{"nothing_translated", {"sv", "nl"}, ""},
        ChoiceCase{"none", {}, ""}, ChoiceCase{"empty_entry", {"", "ja"}, "ja"},
        ChoiceCase{"upper_case", {"DE-de"}, "de"}),
    [](const testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

// The first pass gathers the texts of all languages together, the second holds each language
// against that union. A text that every language lacks goes unnoticed here; for the string table,
// TranslatesEveryTextOfTheStringTable finds it.
TEST(Catalog, EveryLanguageTranslatesTheSameTexts)
{
    const auto languages = CatalogLanguages();
    // Fatal, because with an empty list the loops below would pass without checking anything.
    ASSERT_GE(languages.size(), 8u);
    // Held as std::string so that entries compare by their characters; pairs of char pointers
    // would compare by address. The context is part of the key because the same English may need
    // another translation elsewhere.
    std::set<std::pair<std::string, std::string>> all;
    for (const CatalogLanguage &language : languages)
        for (size_t i = 0; i < language.count; ++i)
            all.emplace(language.entries[i].context, language.entries[i].source);
    for (const CatalogLanguage &language : languages) {
        std::set<std::pair<std::string, std::string>> own;
        for (size_t i = 0; i < language.count; ++i) {
            const CatalogEntry &entry = language.entries[i];
            own.emplace(entry.context, entry.source);
            EXPECT_STRNE(entry.text, "") << language.name << ": " << entry.source;
        }
        // One direction is enough: each language's own texts went into the union above, so it
        // cannot have one that the union lacks.
        for (const auto &[context, source] : all)
            EXPECT_TRUE(own.count({context, source})) << language.name << " lacks " << context << " / " << source;
    }
}

TEST(Catalog, HasTheLanguagesTheProgramPromises)
{
    std::set<std::string> names;
    for (const CatalogLanguage &language : CatalogLanguages())
        names.insert(language.name);
    // Further languages may be added without a change here; only a missing one fails.
    for (const char *wanted : {"de", "fr", "es", "it", "pt_BR", "pl", "ja", "zh_CN"})
        EXPECT_TRUE(names.count(wanted)) << wanted;
}

TEST(Catalog, TranslatesEveryTextOfTheStringTable)
{
    // The walk takes the ids to be consecutive, and an id without a string stops the test. A
    // string added after IDS_DEVICE_NOT_FOUND is not covered until this bound moves.
    for (unsigned id = IDS_KEY_VALUE_DEFAULT; id <= IDS_DEVICE_NOT_FOUND; ++id) {
        const char *english = LoadResourceString(id);
        ASSERT_NE(english, nullptr) << id;
        // CatalogText gives back the English when it finds no translation, so a result equal to it
        // counts as missing. A translation spelled just like its source would fail here too.
        for (const CatalogLanguage &language : CatalogLanguages())
            EXPECT_STRNE(CatalogText(language.name, "CVelorinDlg", english), english)
                << language.name << ": " << english;
    }
}

TEST(Catalog, LooksTextsUpByContextAndSource)
{
    EXPECT_STREQ(CatalogText("de", "CVelorinDlg", "Device Not Found!"), "Ger\xc3\xa4t nicht gefunden!");
    EXPECT_STREQ(CatalogText("es", "CSelectModelDlg", "OK"), "Aceptar");
    // The same English text in another context is not that context's translation.
    const char *notTranslated = "OK";
    // EXPECT_EQ on two char pointers compares addresses: without a translation the caller's own
    // pointer comes back, so the result lives only as long as the argument. The text is kept in a
    // variable because two equal literals need not share one address.
    EXPECT_EQ(CatalogText("es", "CVelorinDlg", notTranslated), notTranslated);
    // A text without a translation, and a language without a catalog, give the text itself.
    const char *combination = "Ctrl+Shift+F5";
    EXPECT_EQ(CatalogText("de", "CVelorinDlg", combination), combination);
    const char *english = "Device Not Found!";
    EXPECT_EQ(CatalogText("sv", "CVelorinDlg", english), english);
    EXPECT_EQ(CatalogText("", "CVelorinDlg", english), english);
}

TEST(Catalog, KeepsEveryPlaceholderOfItsSource)
{
    for (const CatalogLanguage &language : CatalogLanguages()) {
        for (size_t i = 0; i < language.count; ++i) {
            const CatalogEntry &entry = language.entries[i];
            // Tested both ways, so a translation may neither lose a placeholder nor gain one.
            // Order and number of uses are left free, as a translation may need "%2" before "%1".
            for (const char *placeholder : {"%1", "%2", "%3"})
                EXPECT_EQ(std::strstr(entry.source, placeholder) != nullptr,
                          std::strstr(entry.text, placeholder) != nullptr)
                    << language.name << ": " << entry.source;
        }
    }
}

TEST(UiLanguage, FollowsTheLanguageSetAndFallsBackToEnglish)
{
    SetUiLanguage("pl");
    EXPECT_EQ(UiLanguage(), "pl");
    EXPECT_STREQ(UiText("CSelectModelDlg", "Select Model"), "Wybierz model");
    SetUiLanguage("sv");  // no catalog: English
    // The language in use is reported, not the one asked for.
    EXPECT_EQ(UiLanguage(), "");
    EXPECT_STREQ(UiText("CSelectModelDlg", "Select Model"), "Select Model");
    // The language outlasts the test, so it is put back to English for those that run later in the
    // same process.
    SetUiLanguage("");
}

// The combination as it reads in English, and the same one as German must show it.
struct CombinationCase {
    const char *name;
    std::string shown, translated;
};

void PrintTo(const CombinationCase &c, std::ostream *out)
{
    *out << c.name;
}

class GermanCombination : public testing::TestWithParam<CombinationCase> {};

TEST_P(GermanCombination, TranslatesEachKeysName)
{
    // The result is copied into a string because CatalogText may hand back the very pointer it was
    // given, which belongs to the name passed in.
    const auto german = [](const std::string &name) { return std::string(CatalogText("de", "KeyName", name.c_str())); };
    EXPECT_EQ(TranslateCombination(GetParam().shown, german), GetParam().translated);
}

// A plus sign separates modifiers but can also belong to a key. In "Shift++" the first one ends
// the modifier and the second is the key, giving "Umschalt++"; in "Alt+Num +" the key keeps its
// own. A key without a translation stays as it is, so "Ctrl+F5" becomes "Strg+F5".
INSTANTIATE_TEST_SUITE_P(
    Table, GermanCombination,
    testing::Values(CombinationCase{"all_modifiers", "Ctrl+Shift+Alt+Page Up", "Strg+Umschalt+Alt+Bild auf"},
                    CombinationCase{"key_alone", "Down Arrow", "Pfeil unten"},
                    CombinationCase{"modifiers_alone", "Ctrl+Shift", "Strg+Umschalt"},
                    CombinationCase{"modifier_alone", "Shift", "Umschalt"},
                    CombinationCase{"plus_character", "Shift++", "Umschalt++"},
                    CombinationCase{"name_with_plus", "Alt+Num +", "Alt+Num +"},
                    CombinationCase{"untranslated_key", "Ctrl+F5", "Strg+F5"}, CombinationCase{"letter", "B", "B"},
                    CombinationCase{"windows_key", "Windows key", "Windows-Taste"},
                    CombinationCase{"modifier_name_later_is_a_key", "Alt+Ctrl", "Alt+Strg"},
                    CombinationCase{"empty", "", ""}),
    [](const testing::TestParamInfo<CombinationCase> &info) { return std::string(info.param.name); });

// The first argument belongs to %1, the second to %2, and so on.
struct FillCase {
    const char *name;
    std::string text;
    std::vector<std::string> arguments;
    std::string filled;
};

void PrintTo(const FillCase &c, std::ostream *out)
{
    *out << c.name;
}

class Placeholders : public testing::TestWithParam<FillCase> {};

TEST_P(Placeholders, AreFilledLikeQtsArg)
{
    EXPECT_EQ(FillPlaceholders(GetParam().text, GetParam().arguments), GetParam().filled);
}

// Inserted text is not searched again: "%1" filled with "%2" stays "%2", even though it looks like
// a placeholder. A placeholder without an argument is kept, so "%1 %3" with only "x" gives "x %3",
// and a percent sign with no digit after it is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Table, Placeholders,
    testing::Values(FillCase{"in_order", "%1-IsOpenDevice (%2)", {"Check", "-5"}, "Check-IsOpenDevice (-5)"},
                    FillCase{"reordered", "%2 / %1", {"a", "b"}, "b / a"}, FillCase{"twice", "%1%1", {"x"}, "xx"},
                    FillCase{"missing_argument_kept", "%1 %3", {"x"}, "x %3"},
                    FillCase{"percent_alone", "100% %", {}, "100% %"},
                    FillCase{"argument_not_refilled", "%1", {"%2"}, "%2"},
                    FillCase{"at_the_end", "code %", {"x"}, "code %"}),
    [](const testing::TestParamInfo<FillCase> &info) { return std::string(info.param.name); });

}  // namespace
