#include "combination_parser.h"

#include "key_table.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

constexpr uint8_t kWindowsKeyUsage = 0xFF;  // the key table's row for both Windows keys

struct Name {
    std::string_view text;
    uint8_t modifier;  // KC_* bit, or 0 for a key
    uint8_t usage;  // the key's usage (modifiers: 0)
};

// Every name a combination may use: the three modifiers first, then each key
// of the table once. The table's own Shift, Ctrl and Alt rows are those
// modifiers; the Windows key is a key of its own in the texts but a modifier
// bit in the KeyCode.
const std::vector<Name> &Names()
{
    static const std::vector<Name> names = [] {
        std::vector<Name> list = {{"Ctrl", KC_CTRL, 0}, {"Shift", KC_SHIFT, 0}, {"Alt", KC_ALT, 0}};
        for (const KeyTableEntry &row : KeyTable()) {
            const std::string_view name = row.name;
            const bool known = std::any_of(list.begin(), list.end(), [&](const Name &n) { return n.text == name; });
            if (!known) list.push_back({name, 0, row.usage});
        }
        return list;
    }();
    return names;
}

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

// The longest name at pos that ends where the text ends or a "+" follows
// ("Num +" is a name, so a "+" can belong to a name as well as separate two).
const Name *NameAt(std::string_view text, std::size_t pos, std::size_t &end)
{
    const Name *best = nullptr;
    for (const Name &name : Names()) {
        if (best != nullptr && name.text.size() <= best->text.size()) continue;
        if (!EqualIgnoringCase(text.substr(pos, name.text.size()), name.text)) continue;
        const std::size_t after = SkipSpaces(text, pos + name.text.size());
        if (after == text.size() || text[after] == '+') {
            best = &name;
            end = after;
        }
    }
    return best;
}

std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Quoted(std::string_view text)
{
    // Appended piece by piece: "\"" + std::string(...) trips a false
    // -Wrestrict report of GCC 12 at -O2.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

CombinationParse Refuse(std::string why)
{
    return {std::nullopt, std::move(why)};
}

std::string UnknownName(std::string_view word)
{
    std::string message = "unknown key name " + Quoted(word);
    const std::vector<std::string> closest = ClosestKeyNames(word);
    if (!closest.empty()) {
        message += " (closest: ";
        for (std::size_t i = 0; i < closest.size(); ++i)
            message += (i > 0 ? ", " : "") + closest[i];
        message += ")";
    }
    return message;
}

}  // namespace

CombinationParse ParseCombination(std::string_view text)
{
    std::size_t pos = SkipSpaces(text, 0);
    if (pos == text.size()) return Refuse("no key given: name a key, modifiers, or both, such as Ctrl+Shift+F5");

    KeyCode code;
    const Name *key = nullptr;
    bool windowsKey = false;
    while (true) {
        std::size_t end = pos;
        const Name *name = NameAt(text, pos, end);
        if (name == nullptr) {
            const std::size_t plus = text.find('+', pos);
            std::string_view word =
                text.substr(pos, plus == std::string_view::npos ? std::string_view::npos : plus - pos);
            while (!word.empty() && word.back() == ' ')
                word.remove_suffix(1);
            if (word.empty()) return Refuse("a \"+\" with no key name before it in " + Quoted(text));
            return Refuse(UnknownName(word));
        }
        if (name->modifier != 0) {
            if (code.mods & name->modifier)
                return Refuse(std::string(name->text) + " is given twice in " + Quoted(text));
            code.mods |= name->modifier;
        } else if (name->usage == kWindowsKeyUsage) {
            if (windowsKey) return Refuse("Windows key is given twice in " + Quoted(text));
            windowsKey = true;
        } else {
            if (key != nullptr)
                return Refuse("two keys, " + std::string(key->text) + " and " + std::string(name->text) +
                              ": a combination holds one key at most, with Ctrl, Shift and Alt");
            if (name->usage == 0) return Refuse("the remote has no code for the key " + std::string(name->text));
            key = name;
        }
        if (end == text.size()) break;
        pos = SkipSpaces(text, end + 1);  // past the "+"
        if (pos == text.size()) return Refuse("nothing after the last \"+\" in " + Quoted(text));
    }

    if (windowsKey) {
        // The remote keeps the Windows key in a modifier bit, but a key beside
        // it takes its place in what the remote reports back: Windows key+A
        // would read back as "A". Refused rather than stored unseen.
        if (key != nullptr)
            return Refuse("the Windows key cannot be combined with " + std::string(key->text) +
                          ": the remote would show only " + std::string(key->text));
        code.mods |= KC_WIN;
        return {code, {}};
    }
    if (key != nullptr) code.usage = key->usage;
    return {code, {}};
}

std::vector<std::string> ClosestKeyNames(std::string_view word, std::size_t count)
{
    std::vector<std::pair<std::size_t, std::string_view>> ranked;
    for (const Name &name : Names())
        ranked.emplace_back(EditDistance(word, name.text), name.text);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::string> closest;
    // Only names that share something with the word are worth suggesting.
    for (const auto &[distance, text] : ranked) {
        if (closest.size() == count || distance > std::max<std::size_t>(2, text.size() / 2)) break;
        closest.emplace_back(text);
    }
    return closest;
}
