// Reads a combination written as the program shows it ("Ctrl+Shift+F5",
// "Page Down", "Ctrl+Windows key") back into the KeyCode the remote stores.
// Names match whatever their case; Ctrl, Shift and Alt may come in any order.
#ifndef VELORIN_COMBINATION_PARSER_H
#define VELORIN_COMBINATION_PARSER_H

#include "key_code.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CombinationParse {
    std::optional<KeyCode> keyCode;
    std::string error;  // when keyCode is empty: why, in a user's words
};

CombinationParse ParseCombination(std::string_view text);

// The known names (modifiers and keys) closest to word, at most count of
// them, nearest first: for "did you mean" hints.
std::vector<std::string> ClosestKeyNames(std::string_view word, std::size_t count = 3);

#endif
