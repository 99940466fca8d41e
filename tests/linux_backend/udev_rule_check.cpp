#include "udev_rule_check.h"

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

namespace velorin_test {

namespace {

const std::set<std::string> kMatchOps = {"==", "!="};
const std::set<std::string> kAssignOps = {"=", "+=", "-=", ":="};
// The keys such a rule may use: matches on the hidraw node and its USB parent,
// and the tag that grants the seat's user access.
const std::set<std::string> kMatchKeys = {"ACTION", "SUBSYSTEM", "KERNEL", "ATTRS{idVendor}", "ATTRS{idProduct}"};
const std::set<std::string> kAssignKeys = {"TAG"};

constexpr char kVendor[] = "0ef5";
const std::set<std::string> kProducts = {"3013", "3014"};

std::string Trim(const std::string &text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool ParseRuleLine(const std::string &line, std::vector<RulePair> &pairs, std::string &error) {
    static const std::regex pair(R"re(^\s*([A-Z_]+(?:\{[A-Za-z0-9_]+\})?)\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*$)re");
    pairs.clear();
    std::string rest = line;
    // Pairs are separated by commas outside the quoted values.
    while (!Trim(rest).empty()) {
        std::size_t end = 0;
        bool quoted = false;
        for (; end < rest.size(); ++end) {
            if (rest[end] == '"') quoted = !quoted;
            if (rest[end] == ',' && !quoted) break;
        }
        if (quoted) {
            error = "unterminated quote";
            return false;
        }
        const std::string piece = rest.substr(0, end);
        std::smatch m;
        if (!std::regex_match(piece, m, pair)) {
            error = "not a KEY op \"value\" pair: '" + Trim(piece) + "'";
            return false;
        }
        pairs.push_back({m[1], m[2], m[3]});
        if (end == rest.size()) break;
        rest = rest.substr(end + 1);
        if (Trim(rest).empty()) {
            error = "trailing comma";
            return false;
        }
    }
    if (pairs.empty()) {
        error = "empty rule";
        return false;
    }
    return true;
}

RuleCheck CheckRemoteRules(const std::string &text) {
    RuleCheck check;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (trimmed.back() == '\\') {
            check.errors.push_back(where + "continued lines are not used here");
            continue;
        }
        std::vector<RulePair> pairs;
        std::string error;
        if (!ParseRuleLine(trimmed, pairs, error)) {
            check.errors.push_back(where + error);
            continue;
        }
        auto find = [&](const std::string &key, const std::string &op) {
            return std::find_if(pairs.begin(), pairs.end(),
                                [&](const RulePair &p) { return p.key == key && p.op == op; });
        };
        for (const RulePair &p : pairs) {
            const bool match = kMatchKeys.count(p.key) > 0;
            const bool assign = kAssignKeys.count(p.key) > 0;
            if (!match && !assign) check.errors.push_back(where + "key " + p.key + " has no place in this rule");
            if (match && kMatchOps.count(p.op) == 0) check.errors.push_back(where + p.key + " must be matched with ==");
            if (assign && kAssignOps.count(p.op) == 0) check.errors.push_back(where + p.key + " is assigned, not matched");
        }
        const auto subsystem = find("SUBSYSTEM", "==");
        if (subsystem == pairs.end() || subsystem->value != "hidraw") {
            check.errors.push_back(where + "rule not limited to hidraw nodes");
        }
        const auto vendor = find("ATTRS{idVendor}", "==");
        if (vendor == pairs.end() || vendor->value != kVendor) {
            // sysfs shows idVendor in lower case and udev compares case-sensitively.
            check.errors.push_back(where + "rule without the vendor match ATTRS{idVendor}==\"0ef5\"");
        }
        const auto product = find("ATTRS{idProduct}", "==");
        if (product == pairs.end() || kProducts.count(product->value) == 0) {
            check.errors.push_back(where + "rule without a remote's product match");
        } else {
            check.productsOpened.push_back(product->value);
        }
        // TAG= would drop the tags other rules set; uaccess is added to them.
        if (find("TAG", "+=") == pairs.end() || find("TAG", "+=")->value != "uaccess") {
            check.errors.push_back(where + "rule without TAG+=\"uaccess\"");
        }
    }
    for (const std::string &wanted : kProducts) {
        if (std::count(check.productsOpened.begin(), check.productsOpened.end(), wanted) == 0) {
            check.errors.push_back("no rule for product " + wanted);
        }
    }
    return check;
}

}  // namespace velorin_test
