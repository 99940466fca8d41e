// A checker for the shipped udev rule file, for machines whose udevadm has
// no "verify": every line parses as udev's KEY=="value" / KEY+="value" pairs,
// and every rule is limited to the remotes' hidraw nodes.
#ifndef VELORIN_TESTS_UDEV_RULE_CHECK_H
#define VELORIN_TESTS_UDEV_RULE_CHECK_H

#include <string>
#include <vector>

namespace velorin_test {

struct RulePair {
    std::string key;    // "ATTRS{idVendor}"
    std::string op;     // "==", "!=", "=", "+=", "-=", ":="
    std::string value;  // without the quotes
};

struct RuleCheck {
    std::vector<std::string> errors;        // empty when the text passes
    std::vector<std::string> productsOpened;  // idProduct values of the rules, in order
};

// Splits one rule line into its pairs; false when it does not parse.
bool ParseRuleLine(const std::string &line, std::vector<RulePair> &pairs, std::string &error);

// Checks a whole rule file's text.
RuleCheck CheckRemoteRules(const std::string &text);

}  // namespace velorin_test

#endif
