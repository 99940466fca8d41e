// The shipped udev rule opens the configuration interface (USB interface 1)
// of the remotes' hidraw nodes to the seat's user and nothing else; the
// checker itself is shown to catch the faults it is for.
#include "udev_rule_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using velorin_test::CheckRemoteRules;
using velorin_test::ModelEvent;
using velorin_test::UsbHidNode;

// A file that cannot be opened gives an empty string and no error, so callers have to check for
// that before they judge the result.
std::string ReadRuleFile()
{
    std::ifstream in(VELORIN_UDEV_RULE_FILE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedRule, PassesTheCheck)
{
    const std::string text = ReadRuleFile();
    ASSERT_FALSE(text.empty()) << "cannot read " << VELORIN_UDEV_RULE_FILE;
    const auto check = CheckRemoteRules(text);
    EXPECT_TRUE(check.errors.empty()) << ::testing::PrintToString(check.errors);
    // The ids are written out, so a changed constant in the shared test values shows here. The
    // order is the one in which CheckRemoteRules tries the products.
    EXPECT_EQ(check.productsOpened, (std::vector<std::string>{"3013", "3014"}));
}

// name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores and needs each one to be unique.
struct NodeCase {
    const char *name;
    ModelEvent event;
    bool opened;
};

// Works on its own copy and replaces the action add that a new event starts with.
ModelEvent WithAction(ModelEvent event, const char *action)
{
    event.action = action;
    return event;
}

// The device itself shows 046d:c52b, and the hub between it and the root hub shows the PX-10's
// ids. A rule with ATTRS for vendor and product would accept it, since that match searches the
// parents as well.
ModelEvent BehindHubWithRemoteIds()
{
    ModelEvent event = UsbHidNode("046d", "c52b", "01");
    const velorin_test::ModelDevice hub{"1-2", "usb", "usb_device", {{"idVendor", "0ef5"}, {"idProduct", "3013"}}};
    event.chain.insert(event.chain.end() - 2, hub);
    return event;
}

// With the node, the HID device and the interface removed, the USB device is first in the chain.
// Its ids fit the PX-10, so only the subsystem and the absent interface number tell it apart.
ModelEvent UsbDeviceNode()
{
    ModelEvent event = UsbHidNode("0ef5", "3013", "01");
    event.chain.erase(event.chain.begin(), event.chain.begin() + 3);
    return event;
}

// These events go straight to RunRules, without the form checks. Interface 02 and the remove
// action are tried only here, not in CheckRemoteRules. The table is filled during static
// initialization, so the builders it calls must not come to use namespace-scope objects of
// udev_rule_check.cpp such as its sets, which may not be constructed yet.
const NodeCase kNodeCases[] = {
    {"Px10ConfigInterface", UsbHidNode("0ef5", "3013", "01"), true},
    {"Px20ConfigInterface", UsbHidNode("0ef5", "3014", "01"), true},
    {"Px10ConfigInterfaceOnTrigger", WithAction(UsbHidNode("0ef5", "3013", "01"), "change"), true},
    {"Px20ConfigInterfaceOnTrigger", WithAction(UsbHidNode("0ef5", "3014", "01"), "change"), true},
    {"Px10KeystrokeInterface", UsbHidNode("0ef5", "3013", "00"), false},
    {"Px20KeystrokeInterface", UsbHidNode("0ef5", "3014", "00"), false},
    {"Px10InterfaceTwo", UsbHidNode("0ef5", "3013", "02"), false},
    {"OtherProductOfTheVendor", UsbHidNode("0ef5", "3015", "01"), false},
    {"OtherVendorSameProduct", UsbHidNode("046d", "3013", "01"), false},
    {"OtherVendorPx20Product", UsbHidNode("046d", "3014", "01"), false},
    {"Px10InputNode", UsbHidNode("0ef5", "3013", "01", "input", "event7"), false},
    {"Px20HiddevNode", UsbHidNode("0ef5", "3014", "01", "usbmisc", "hiddev0"), false},
    {"Px10UsbDevice", UsbDeviceNode(), false},
    {"UhidNodeWithPx10Ids", velorin_test::VirtualHidrawNode("0ef5", "3013"), false},
    {"DeviceBehindHubWithRemoteIds", BehindHubWithRemoteIds(), false},
    {"Px10Removal", WithAction(UsbHidNode("0ef5", "3013", "01"), "remove"), false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NodeCase; a failure then shows the case's name in place of raw bytes.
void PrintTo(const NodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShippedRuleOn : public ::testing::TestWithParam<NodeCase> {};

// Only the hidraw node of interface 01 of vendor 0ef5's products 3013 and
// 3014 gets a tag, and that tag is uaccess alone.
TEST_P(ShippedRuleOn, OpensOnlyTheConfigurationInterface)
{
    std::vector<std::string> errors;
    const auto lines = velorin_test::ParseRuleFile(ReadRuleFile(), errors);
    // Without this an unreadable file would let the cases that expect no tag pass, since no lines
    // set no tags.
    ASSERT_FALSE(lines.empty());
    const auto outcome = velorin_test::RunRules(lines, GetParam().event, errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    const std::set<std::string> expected =
        GetParam().opened ? std::set<std::string>{"uaccess"} : std::set<std::string>{};
    // Comparing whole sets also fails on a tag besides uaccess, which a lookup of uaccess alone
    // would miss.
    EXPECT_EQ(outcome.tags, expected);
}

INSTANTIATE_TEST_SUITE_P(Nodes, ShippedRuleOn, ::testing::ValuesIn(kNodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The shipped rule without its comments; the cases below change one part.
constexpr char kImport[] = R"(IMPORT{builtin}="usb_id")";
// Events of other subsystems jump to the label, past the import and both match lines, which
// therefore need no SUBSYSTEM match of their own.
constexpr char kGate[] = R"(SUBSYSTEM!="hidraw", GOTO="velorin_end")";
constexpr char kPx10[] =
    R"(ENV{ID_VENDOR_ID}=="0ef5", ENV{ID_MODEL_ID}=="3013", ENV{ID_USB_INTERFACE_NUM}=="01", TAG+="uaccess")";
constexpr char kPx20[] =
    R"(ENV{ID_VENDOR_ID}=="0ef5", ENV{ID_MODEL_ID}=="3014", ENV{ID_USB_INTERFACE_NUM}=="01", TAG+="uaccess")";
constexpr char kLabel[] = R"(LABEL="velorin_end")";
// Stands before the import and the match lines, as a jump placed after them would come too late to
// keep the tag from being added on removal.
constexpr char kRemoveSkip[] = R"(ACTION=="remove", GOTO="velorin_end")";

// The import has a line of its own ahead of the matches, because a line's ENV matches are tried
// before its import. The PX-20 line comes directly before the LABEL, and some faults below find it
// by that, so reordering lines here changes what they hit.
std::string GoodFile()
{
    return std::string("# comment\n") + kRemoveSkip + "\n" + kGate + "\n\n" + kImport + "\n" + kPx10 + "\n" + kPx20 +
           "\n" + kLabel + "\n";
}

struct RuleFault {
    const char *name;
    std::string from;  // a part of GoodFile(); empty: to is the whole file
    std::string to;
    std::vector<std::string> errors;  // each a part of an expected message
};

// Replaces the first occurrence only, so from needs enough text to reach the place meant: "0ef5"
// alone would hit the PX-10 line, but followed by the match on 3014 it hits the PX-20 line. A from
// that is not found gives an empty text, which the test rejects.
std::string Apply(const RuleFault &fault)
{
    if (fault.from.empty()) return fault.to;
    std::string text = GoodFile();
    const auto at = text.find(fault.from);
    if (at == std::string::npos) return {};
    return text.replace(at, fault.from.size(), fault.to);
}

// The rule Velorin shipped before: every hidraw node of the remotes.
constexpr char kEveryInterface[] =
    "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"0ef5\", ATTRS{idProduct}==\"3013\", TAG+=\"uaccess\"\n"
    "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"0ef5\", ATTRS{idProduct}==\"3014\", TAG+=\"uaccess\"\n";
// Vendor and product sit on the USB device, the interface number on the USB
// interface: udev looks for one device with all three and finds none.
constexpr char kAttrsOfTwoDevices[] =
    "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"0ef5\", ATTRS{idProduct}==\"3013\", ATTRS{bInterfaceNumber}==\"01\", "
    "TAG+=\"uaccess\"\n"
    "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"0ef5\", ATTRS{idProduct}==\"3014\", ATTRS{bInterfaceNumber}==\"01\", "
    "TAG+=\"uaccess\"\n";

// On either line the first ENV match fails while env is still empty, so the import behind it does
// not run and the second line starts no better than the first.
std::string ImportOnTheMatchLines()
{
    return std::string(kGate) + "\n" + kImport + ", " + kPx10 + "\n" + kImport + ", " + kPx20 + "\n" + kLabel + "\n";
}

// A case can name both the complaint about a line and the effect on a device. With "301?" the glob
// matches 3015, so a product that must stay shut is opened, and OnlyAllowed also refuses the
// pattern as it is neither 3013 nor 3014. InterfaceNumberUnpadded fails the other way: "1" does
// not match the device's "01", so nothing extra is opened but product 3014 is left shut.
const RuleFault kFaults[] = {
    {"AllHidrawNodes", kPx20, R"(TAG+="uaccess")", {"vendor match", "opens the PX-10's interface 00"}},
    {"NoVendor",
     kPx20,
     R"(ENV{ID_MODEL_ID}=="3014", ENV{ID_USB_INTERFACE_NUM}=="01", TAG+="uaccess")",
     {"vendor match", "opens another vendor's device with the PX-20's product id"}},
    {"VendorUpperCase",
     "\"0ef5\", ENV{ID_MODEL_ID}==\"3014\"",
     "\"0EF5\", ENV{ID_MODEL_ID}==\"3014\"",
     {"vendor match", "no rule for product 3014"}},
    {"VendorAssignedNotMatched",
     "ENV{ID_VENDOR_ID}==\"0ef5\", ENV{ID_MODEL_ID}==\"3014\"",
     "ENV{ID_VENDOR_ID}=\"0ef5\", ENV{ID_MODEL_ID}==\"3014\"",
     {"must be matched", "opens another vendor's device with the PX-20's product id"}},
    {"OtherProduct",
     "\"3014\"",
     "\"3015\"",
     {"product match", "opens another product of the vendor", "no rule for product 3014"}},
    {"NoSubsystem",
     std::string(kGate) + "\n",
     "",
     {"hidraw nodes", "opens the PX-10's input node", "opens the PX-20's hiddev node"}},
    {"TagReplacesOthers", "\"01\", TAG+=\"uaccess\"\nLABEL", "\"01\", TAG=\"uaccess\"\nLABEL", {"TAG+="}},
    {"WorldWritable",
     kPx20,
     R"(SUBSYSTEM=="hidraw", ENV{ID_VENDOR_ID}=="0ef5", ENV{ID_MODEL_ID}=="3014", ENV{ID_USB_INTERFACE_NUM}=="01", MODE="0666")",
     {"MODE", "no rule for product 3014"}},
    {"MissingQuote",
     kPx20,
     R"(ENV{ID_VENDOR_ID}=="0ef5, ENV{ID_MODEL_ID}=="3014", ENV{ID_USB_INTERFACE_NUM}=="01", TAG+="uaccess")",
     {"quote"}},
    {"UnquotedValue", kGate, R"(SUBSYSTEM!=hidraw, GOTO="velorin_end")", {"pair"}},
    {"TrailingComma", kPx20, std::string(kPx20) + ",", {"trailing comma"}},
    {"MissingComma",
     kPx20,
     R"(ENV{ID_VENDOR_ID}=="0ef5" ENV{ID_MODEL_ID}=="3014", ENV{ID_USB_INTERFACE_NUM}=="01", TAG+="uaccess")",
     {"pair"}},
    {"OnlyOneModel", kPx20, "# no PX-20 rule", {"no rule for product 3014"}},
    {"EveryInterfaceOfTheRemote",
     "",
     kEveryInterface,
     {"interface match", "opens the PX-10's interface 00 (its keys)", "opens the PX-20's interface 00 (its keys)",
      "opens a device behind a USB device with the PX-10's ids"}},
    {"AttrsOfTwoDevices",
     "",
     kAttrsOfTwoDevices,
     {"udev matches all ATTRS of a rule on one device", "no rule for product 3013 opens its interface 01 (add)",
      "no rule for product 3014 opens its interface 01 (add)"}},
    {"KeystrokeInterface",
     "\"3014\", ENV{ID_USB_INTERFACE_NUM}==\"01\"",
     "\"3014\", ENV{ID_USB_INTERFACE_NUM}==\"00\"",
     {"interface match", "opens the PX-20's interface 00", "no rule for product 3014"}},
    {"InterfaceNumberUnpadded",
     "\"3014\", ENV{ID_USB_INTERFACE_NUM}==\"01\"",
     "\"3014\", ENV{ID_USB_INTERFACE_NUM}==\"1\"",
     {"interface match", "no rule for product 3014"}},
    {"NoInterfaceMatch",
     "\"3014\", ENV{ID_USB_INTERFACE_NUM}==\"01\"",
     "\"3014\"",
     {"interface match", "opens the PX-20's interface 00"}},
    // udev tries a line's ENV matches before its IMPORT: nothing is set yet.
    {"ImportOnTheMatchLine",
     "",
     ImportOnTheMatchLines(),
     {"no rule for product 3013 opens its interface 01", "no rule for product 3014 opens its interface 01"}},
    {"NoImport",
     std::string(kImport) + "\n",
     "",
     {"no rule for product 3013 opens its interface 01", "no rule for product 3014 opens its interface 01"}},
    // "udevadm trigger" sends change events.
    {"OnlyOnPlugIn",
     kRemoveSkip,
     R"(ACTION!="add", GOTO="velorin_end")",
     {"no rule for product 3013 opens its interface 01 (change)"}},
    {"OtherTag",
     "\"01\", TAG+=\"uaccess\"\nLABEL",
     "\"01\", TAG+=\"plugdev\"\nLABEL",
     {"rule without TAG+=", "no rule for product 3014"}},
    {"GotoWithoutLabel",
     kLabel,
     R"(LABEL="velorin_done")",
     {"without a LABEL after it", "opens the PX-10's input node"}},
    {"ProductGlob", "\"3014\"", "\"301?\"", {"product match", "opens another product of the vendor"}},
    {"WholeVendor", R"(ENV{ID_MODEL_ID}=="3014", )", "", {"product match", "opens another product of the vendor"}},
    {"OtherBuiltin", kImport, R"(IMPORT{builtin}="hwdb")", {"builtin hwdb", "no rule for product 3013"}},
};

void PrintTo(const RuleFault &f, std::ostream *os)
{
    *os << f.name;
}

class RuleChecker : public ::testing::TestWithParam<RuleFault> {};

TEST_P(RuleChecker, CatchesTheFault)
{
    const std::string text = Apply(GetParam());
    ASSERT_FALSE(text.empty()) << "the case changes a part the good file does not have";
    // A replacement equal to the good text would hold no fault, and the case would then fail
    // further down with a less telling message.
    ASSERT_NE(text, GoodFile());
    const auto check = CheckRemoteRules(text);
    ASSERT_FALSE(check.errors.empty());
    // The printed form escapes double quotes inside the messages, so the expected parts are chosen
    // without any. They are looked up in the joined text, and errors beyond the expected ones do
    // not fail the case.
    const std::string all = ::testing::PrintToString(check.errors);
    for (const std::string &error : GetParam().errors) {
        EXPECT_NE(all.find(error), std::string::npos) << error << " in " << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, RuleChecker, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

struct GoodForm {
    const char *name;
    std::string text;
};

// Different spellings that must all pass. "3013|3014" is split by OnlyAllowed into two permitted
// products, and SUBSYSTEM=="hidraw" on each line takes the place of the GOTO in LimitedToHidraw.
// The last two have no line for removal, which CheckRemoteRules does not ask for, as it runs only
// add and change events.
const GoodForm kGoodForms[] = {
    {"ShippedForm", GoodFile()},
    {"BothModelsOnOneLine",
     std::string(kGate) + "\n" + kImport + "\n" +
         R"(ENV{ID_VENDOR_ID}=="0ef5", ENV{ID_MODEL_ID}=="3013|3014", ENV{ID_USB_INTERFACE_NUM}=="01", TAG+="uaccess")" +
         "\n" + kLabel + "\n"},
    {"SubsystemOnEachLine", std::string(R"(SUBSYSTEM=="hidraw", IMPORT{builtin}="usb_id")") + "\n" +
                                R"(SUBSYSTEM=="hidraw", )" + kPx10 + "\n" + R"(SUBSYSTEM=="hidraw", )" + kPx20 + "\n"},
};

void PrintTo(const GoodForm &f, std::ostream *os)
{
    *os << f.name;
}

class RuleCheckerBaseline : public ::testing::TestWithParam<GoodForm> {};

TEST_P(RuleCheckerBaseline, GoodFormsPass)
{
    const auto check = CheckRemoteRules(GetParam().text);
    EXPECT_TRUE(check.errors.empty()) << ::testing::PrintToString(check.errors);
    EXPECT_EQ(check.productsOpened, (std::vector<std::string>{"3013", "3014"}));
}

INSTANTIATE_TEST_SUITE_P(Forms, RuleCheckerBaseline, ::testing::ValuesIn(kGoodForms),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
