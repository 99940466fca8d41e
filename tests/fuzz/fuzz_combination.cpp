// A combination as a user types it for velorinctl set. What is accepted is
// a code the remote can hold (Ctrl, Shift, Alt and Windows bits only; a usage
// of the key table, never beside the Windows key), and the text Velorin shows
// for that code reads back as the same code.
//
// Input: the whole input is the text.
#include "combination_parser.h"
#include "fuzz_support.h"
#include "key_data_block.h"
#include "key_table.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view text = velorin::fuzz::AsText(data, size);
    const CombinationParse parse = ParseCombination(text);
    if (!parse.keyCode) {
        FUZZ_CHECK(!parse.error.empty());
        return 0;
    }
    const KeyCode code = *parse.keyCode;
    FUZZ_CHECK((code.mods & ~(KC_CTRL | KC_SHIFT | KC_ALT | KC_WIN)) == 0);
    if (code.mods & KC_WIN) FUZZ_CHECK(code.usage == 0);
    if (code.usage != 0) FUZZ_CHECK(FindKeyByUsage(code.usage).has_value());
    FUZZ_CHECK(code.mods != 0 || code.usage != 0);
    const CombinationParse again = ParseCombination(KeyCodeText(code));
    FUZZ_CHECK(again.keyCode && *again.keyCode == code);
    return 0;
}
