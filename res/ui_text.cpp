/*
 * Chooses the interface language and translates texts by searching the compiled-in catalog.
 * ChooseUiLanguage only computes a name; SetUiLanguage stores it in the one string that UiText and
 * UiCombination read, so it has to be called before texts are fetched. CatalogText does the actual
 * search and hands back the source text whenever language, context or text has no match. Key
 * combinations are split into names that are translated one by one.
 */
#include "res/ui_text.h"

#include "res/ui_text_catalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

std::string &CurrentLanguage()
{
    static std::string language;
    return language;
}

const CatalogLanguage *FindLanguage(const std::string &name)
{
    for (const CatalogLanguage &language : CatalogLanguages()) {
        if (name == language.name) return &language;
    }
    return nullptr;
}

// "de_DE.UTF-8@euro" and "de-de" become the parts "de" and "DE"; script
// subtags ("Hans", "Hant") are kept apart from the region.
struct LanguageTag {
    std::string language, script, region;
};

LanguageTag ParseTag(std::string tag)
{
    // Cuts off the encoding and modifier. Without either, find_first_of gives npos and substr
    // keeps the whole tag.
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::replace(tag.begin(), tag.end(), '_', '-');
    LanguageTag parts;
    size_t start = 0;
    // An empty tag still makes one pass and yields an empty language. After the last part, start
    // becomes size + 1, which ends the loop.
    for (int index = 0; start <= tag.size(); ++index) {
        const size_t end = std::min(tag.find('-', start), tag.size());
        std::string part = tag.substr(start, end - start);
        if (index == 0) {
            std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return std::tolower(c); });
            parts.language = part;
        } else if (part.size() == 4) {
            // Four letters mark a script. It is lowercased because IsTraditionalChinese compares
            // with "hant" and "hans".
            std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return std::tolower(c); });
            parts.script = part;
        } else if (parts.region.empty() && (part.size() == 2 || part.size() == 3)) {
            // Uppercased to match catalog names such as "pt_BR". Only the first part of two or
            // three characters counts as the region.
            std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return std::toupper(c); });
            parts.region = part;
        }
        start = end + 1;
    }
    return parts;
}

// An explicit script outranks the region, so "zh-Hans-HK" is simplified while plain "zh-HK" is
// traditional.
bool IsTraditionalChinese(const LanguageTag &tag)
{
    if (tag.script == "hant") return true;
    if (tag.script == "hans") return false;
    return tag.region == "TW" || tag.region == "HK" || tag.region == "MO";
}

}  // namespace

std::string ChooseUiLanguage(const std::vector<std::string> &preferred)
{
    for (const std::string &entry : preferred) {
        const LanguageTag tag = ParseTag(entry);
        if (tag.language.empty()) continue;
        // "C" and "POSIX" are the untranslated system, English.
        if (tag.language == "en" || tag.language == "c" || tag.language == "posix") return {};
        // Skips to the user's next preference. Without this, the language-only steps below would
        // give "zh-TW" the simplified catalog.
        if (tag.language == "zh" && IsTraditionalChinese(tag)) continue;
        if (!tag.region.empty() && FindLanguage(tag.language + "_" + tag.region))
            return tag.language + "_" + tag.region;
        if (FindLanguage(tag.language)) return tag.language;
        // A language translated for one region only serves its other regions too.
        for (const CatalogLanguage &language : CatalogLanguages()) {
            const std::string name = language.name;
            // The underscore is part of the comparison, so a language can't match a longer code
            // that begins with the same letters. With "pt_BR" as the only Portuguese catalog,
            // "pt-PT" ends up here. Among several regions the first in catalog order wins.
            if (name.compare(0, tag.language.size() + 1, tag.language + "_") == 0) return name;
        }
    }
    return {};
}

void SetUiLanguage(const std::string &language)
{
    CurrentLanguage() = FindLanguage(language) ? language : std::string();
}

const std::string &UiLanguage()
{
    return CurrentLanguage();
}

const char *CatalogText(const std::string &language, const char *context, const char *source)
{
    const CatalogLanguage *table = FindLanguage(language);
    if (!table || !context || !source) return source;
    for (size_t i = 0; i < table->count; ++i) {
        const CatalogEntry &entry = table->entries[i];
        // Both must match, since the same English text may be translated differently in another
        // context.
        if (std::strcmp(entry.source, source) == 0 && std::strcmp(entry.context, context) == 0) return entry.text;
    }
    return source;
}

const char *UiText(const char *context, const char *source)
{
    return CatalogText(CurrentLanguage(), context, source);
}

std::string TranslateCombination(const std::string &text,
                                 const std::function<std::string(const std::string &)> &keyName)
{
    // Modifiers are stripped from the front in a fixed order. "Shift+Ctrl+A" loses only "Shift+",
    // and "Ctrl+A" then goes to keyName as one name.
    std::string rest = text;
    std::string translated;
    // The order the window's combination text puts them in.
    for (const char *modifier : {"Ctrl", "Shift", "Alt"}) {
        const std::string prefix = std::string(modifier) + "+";
        // Something must follow the prefix. "Ctrl++" is thus Ctrl and the plus key, while a lone
        // "Ctrl+" is passed on whole as a key name.
        if (rest.size() > prefix.size() && rest.compare(0, prefix.size(), prefix) == 0) {
            translated += keyName(modifier) + "+";
            rest.erase(0, prefix.size());
        }
    }
    return translated + (rest.empty() ? rest : keyName(rest));
}

std::string UiCombination(const std::string &text)
{
    return TranslateCombination(text,
                                [](const std::string &name) { return std::string(UiText("KeyName", name.c_str())); });
}

std::string FillPlaceholders(const std::string &text, const std::vector<std::string> &arguments)
{
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        // arguments.size() stands for "nothing to insert", so ordinary characters and numbers
        // without an argument share one branch: with a single argument, "%1 of %2" keeps its "%2".
        const size_t index = placeholder ? static_cast<size_t>(text[i + 1] - '1') : arguments.size();
        if (index < arguments.size()) {
            filled += arguments[index];
            // Steps over the digit. Inserted text isn't scanned again, so an argument containing
            // "%1" appears unchanged.
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}
