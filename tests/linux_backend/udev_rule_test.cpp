// The shipped udev rule opens the remotes' hidraw nodes to the seat's user
// and nothing else; the checker itself is shown to catch the faults it is for.
#include "udev_rule_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using velorin_test::CheckRemoteRules;

std::string ReadRuleFile() {
    std::ifstream in(VELORIN_UDEV_RULE_FILE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedRule, PassesTheCheck) {
    const std::string text = ReadRuleFile();
    ASSERT_FALSE(text.empty()) << "cannot read " << VELORIN_UDEV_RULE_FILE;
    const auto check = CheckRemoteRules(text);
    EXPECT_TRUE(check.errors.empty()) << ::testing::PrintToString(check.errors);
    EXPECT_EQ(check.productsOpened, (std::vector<std::string>{"3013", "3014"}));
}

constexpr char kGood10[] = R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3013", TAG+="uaccess")";
constexpr char kGood20[] = R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3014", TAG+="uaccess")";

struct RuleFault {
    const char *name;
    std::string line;  // stands in for the PX-20 rule
    const char *error;  // a part of the expected message
};

const RuleFault kFaults[] = {
    {"AllHidrawNodes", R"(SUBSYSTEM=="hidraw", TAG+="uaccess")", "vendor match"},
    {"NoVendor", R"(SUBSYSTEM=="hidraw", ATTRS{idProduct}=="3014", TAG+="uaccess")", "vendor match"},
    {"VendorUpperCase", R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0EF5", ATTRS{idProduct}=="3014", TAG+="uaccess")", "vendor match"},
    {"VendorAssignedNotMatched", R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}="0ef5", ATTRS{idProduct}=="3014", TAG+="uaccess")", "must be matched"},
    {"OtherProduct", R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3015", TAG+="uaccess")", "product match"},
    {"NoSubsystem", R"(ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3014", TAG+="uaccess")", "hidraw nodes"},
    {"TagReplacesOthers", R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3014", TAG="uaccess")", "TAG+="},
    {"WorldWritable", R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3014", MODE="0666")", "MODE"},
    {"MissingQuote", R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5, ATTRS{idProduct}=="3014", TAG+="uaccess")", "quote"},
    {"UnquotedValue", R"(SUBSYSTEM==hidraw, ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3014", TAG+="uaccess")", "pair"},
    {"TrailingComma", R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3014", TAG+="uaccess",)", "trailing comma"},
    {"MissingComma", R"(SUBSYSTEM=="hidraw" ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3014", TAG+="uaccess")", "pair"},
    {"OnlyOneModel", "# no PX-20 rule", "no rule for product 3014"},
};

class RuleChecker : public ::testing::TestWithParam<RuleFault> {};

TEST_P(RuleChecker, CatchesTheFault) {
    const std::string text = std::string("# comment\n") + kGood10 + "\n\n" + GetParam().line + "\n";
    const auto check = CheckRemoteRules(text);
    ASSERT_FALSE(check.errors.empty());
    const std::string all = ::testing::PrintToString(check.errors);
    EXPECT_NE(all.find(GetParam().error), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(Faults, RuleChecker, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RuleCheckerBaseline, TwoGoodRulesPass) {
    const auto check = CheckRemoteRules(std::string(kGood10) + "\n" + kGood20 + "\n");
    EXPECT_TRUE(check.errors.empty()) << ::testing::PrintToString(check.errors);
}

}  // namespace
