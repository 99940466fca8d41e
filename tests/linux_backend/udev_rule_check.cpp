/*
 * Judges the text of a udev rule file in two ways and gathers the complaints in one list.
 * CheckRemoteRules has the text parsed into lines of key, operator and value, then checks the form
 * of each parsed line and, where a line grants access, the matches that must stand beside the tag.
 * After that it plays the same lines through RunRules against modelled devices, some that must end
 * up with the tag and some that must not. A form complaint does not stop the run, so one mistake
 * can show up both as a wrong line and as a device wrongly opened or left shut.
 */
#include "udev_rule_check.h"
#include "../support/remote_test_values.h"

#include <algorithm>
#include <cctype>
#include <fnmatch.h>
#include <optional>
#include <regex>
#include <sstream>

namespace velorin_test {

namespace {

const std::set<std::string> kMatchOps = {"==", "!="};

// Where a sysfs attribute the rule may name sits: on the USB device or on
// the USB interface below it.
const std::map<std::string, std::string> kAttrLevels = {
    {"ATTRS{idVendor}", "USB device"},
    {"ATTRS{idProduct}", "USB device"},
    {"ATTRS{bInterfaceNumber}", "USB interface"},
};
// Properties the usb_id builtin sets on the node, and the rule may match.
const std::set<std::string> kEnvKeys = {"ENV{ID_VENDOR_ID}", "ENV{ID_MODEL_ID}", "ENV{ID_USB_INTERFACE_NUM}"};
const std::set<std::string> kPlainMatchKeys = {"ACTION", "SUBSYSTEM", "KERNEL"};

// OnlyAllowed compares these as plain text, so a glob such as 301? is refused even though it would
// match both products.
const std::set<std::string> kProducts = {kPx10ProductHex, kPx20ProductHex};
constexpr char kConfigInterface[] = "01";
constexpr char kTag[] = "uaccess";

std::string Trim(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsMatchKey(const std::string &key)
{
    return kPlainMatchKeys.count(key) > 0 || kEnvKeys.count(key) > 0 || kAttrLevels.count(key) > 0;
}

bool IsParentKey(const std::string &key)
{
    return key.rfind("ATTRS{", 0) == 0;
}

// The key must carry a name in braces; callers test for the ATTRS{ or ENV{ prefix first, and the
// parser's pattern demands the closing brace. For ATTRS{idVendor} open is 5 and the size 15, so 8
// characters from position 6 are taken: idVendor.
std::string Attribute(const std::string &key)
{
    const auto open = key.find('{');
    return key.substr(open + 1, key.size() - open - 2);
}

// The order in which systemd-udevd tries the keys of one line, whatever
// their order in the text: the event device's own keys, the parent keys, the
// imports, then the assignments. An ENV match therefore runs before an
// IMPORT on the same line.
int Rank(const RulePair &p)
{
    // The numbers matter only relative to each other. A line IMPORT{builtin}="usb_id",
    // ENV{ID_VENDOR_ID}=="0ef5", TAG+="uaccess" gets 21, 5 and 40, so the ENV match is tried first
    // and, if it fails, keeps the import from running.
    if (p.key == "ACTION") return 0;
    if (p.key == "KERNEL") return 2;
    if (p.key.rfind("ENV{", 0) == 0 && kMatchOps.count(p.op)) return 5;
    if (p.key == "SUBSYSTEM") return 8;
    if (IsParentKey(p.key)) return 15;
    if (p.key.rfind("IMPORT{", 0) == 0) return 21;
    if (p.key == "TAG") return 40;
    return 41;
}

// udev's string match: '|' separates alternatives, each a shell glob.
bool MatchesPattern(const std::string &pattern, const std::string &value)
{
    // "3013|3014" is cut at position 4 into 3013 and, from position 5 to the end, 3014. An empty
    // pattern is one empty alternative and matches an empty value only.
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = pattern.find('|', start);
        const std::size_t length = bar == std::string::npos ? std::string::npos : bar - start;
        const std::string alternative = pattern.substr(start, length);
        if (::fnmatch(alternative.c_str(), value.c_str(), 0) == 0) return true;
        if (bar == std::string::npos) return false;
        start = bar + 1;
    }
}

// The operator applies to the result for the whole pattern: KERNEL!="a|b" holds when neither
// alternative matches.
bool OpHolds(const RulePair &p, const std::string &value)
{
    return MatchesPattern(p.value, value) == (p.op == "==");
}

// Keeps a missing attribute apart from an empty one. RunRules needs that, since a device without
// the attribute must fail a parent match even when the operator is !=.
std::optional<std::string> Attr(const ModelDevice &device, const std::string &name)
{
    const auto it = device.attrs.find(name);
    if (it == device.attrs.end()) return std::nullopt;
    return it->second;
}

// The usb_id builtin on the event's device: the nearest USB interface above
// the node gives ID_USB_INTERFACE_NUM, the USB device above that interface
// ID_VENDOR_ID and ID_MODEL_ID. Fails where there is no USB device.
bool RunUsbId(const ModelEvent &event, std::map<std::string, std::string> &env)
{
    const auto &chain = event.chain;
    if (chain.empty()) return false;
    std::size_t usbDevice = 0;
    std::optional<std::string> ifnum;
    // An event for the USB device itself needs no walk: index 0 is already the device and ifnum
    // stays unset, so ID_USB_INTERFACE_NUM is not written.
    if (chain[0].devtype != "usb_device") {
        std::size_t iface = 1;
        while (iface < chain.size() && !(chain[iface].subsystem == "usb" && chain[iface].devtype == "usb_interface")) {
            ++iface;
        }
        if (iface >= chain.size()) return false;
        ifnum = Attr(chain[iface], "bInterfaceNumber");
        usbDevice = iface + 1;
        // In a chain from UsbHidNode the interface is at index 2 and this search stops at 3. The
        // first USB device above the interface ends it, so ids shown by a hub further up do not
        // reach env.
        while (usbDevice < chain.size() &&
               !(chain[usbDevice].subsystem == "usb" && chain[usbDevice].devtype == "usb_device")) {
            ++usbDevice;
        }
        if (usbDevice >= chain.size()) return false;
    }
    const auto vendor = Attr(chain[usbDevice], "idVendor");
    const auto product = Attr(chain[usbDevice], "idProduct");
    // Nothing has been written to env up to here, so an import that fails leaves the properties as
    // they were.
    if (!vendor || !product) return false;
    env["ID_BUS"] = "usb";
    env["ID_VENDOR_ID"] = *vendor;
    env["ID_MODEL_ID"] = *product;
    if (ifnum) env["ID_USB_INTERFACE_NUM"] = *ifnum;
    return true;
}

const RulePair *Find(const RuleLine &line, const std::string &key, const std::string &op)
{
    for (const RulePair &p : line.pairs) {
        if (p.key == key && p.op == op) return &p;
    }
    return nullptr;
}

bool Has(const RuleLine &line, const std::string &key)
{
    return std::any_of(line.pairs.begin(), line.pairs.end(), [&](const RulePair &p) { return p.key == key; });
}

// The search begins behind from, so a label on the same line or an earlier one is not found.
// RunRules therefore jumps only forward and comes to an end whatever the lines say.
std::optional<std::size_t> LabelAfter(const std::vector<RuleLine> &lines, std::size_t from, const std::string &label)
{
    for (std::size_t i = from + 1; i < lines.size(); ++i) {
        const RulePair *l = Find(lines[i], "LABEL", "=");
        if (l != nullptr && l->value == label) return i;
    }
    return std::nullopt;
}

// Every alternative of the pattern is one of the allowed values.
bool OnlyAllowed(const std::string &pattern, const std::set<std::string> &allowed)
{
    std::stringstream parts(pattern);
    std::string part;
    bool any = false;
    while (std::getline(parts, part, '|')) {
        if (allowed.count(part) == 0) return false;
        any = true;
    }
    // getline gives no empty part after a final bar, so "3013|" would look like 3013 alone; the
    // last test refuses it. An empty pattern leaves any false, which also keeps back() from being
    // called on an empty string.
    return any && pattern.back() != '|';
}

// CheckRemoteRules shares one list over its fourteen runs, and a key that is not modelled would
// otherwise be reported again by each run that reaches it.
void AddOnce(std::vector<std::string> &errors, const std::string &error)
{
    if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(error);
}

// Form checks of one line: known keys with fitting operators, and ATTRS
// that udev can match together.
void CheckForm(const RuleLine &line, const std::vector<RuleLine> &lines, std::size_t index,
               std::vector<std::string> &errors)
{
    const std::string where = "line " + std::to_string(line.number) + ": ";
    std::set<std::string> levels;
    for (const RulePair &p : line.pairs) {
        if (IsMatchKey(p.key)) {
            if (kMatchOps.count(p.op) == 0) errors.push_back(where + p.key + " must be matched with ==");
            if (kAttrLevels.count(p.key)) levels.insert(kAttrLevels.at(p.key));
        } else if (p.key == "TAG") {
            if (kMatchOps.count(p.op)) errors.push_back(where + "TAG is assigned, not matched");
        } else if (p.key == "IMPORT{builtin}") {
            if (p.op != "=" && p.op != "==") errors.push_back(where + "IMPORT{builtin} takes =");
            if (p.value != "usb_id") errors.push_back(where + "builtin " + p.value + " has no place in this rule");
        } else if (p.key == "GOTO") {
            if (p.op != "=") errors.push_back(where + "GOTO takes =");
            if (!LabelAfter(lines, index, p.value)) {
                errors.push_back(where + "GOTO=\"" + p.value + "\" without a LABEL after it");
            }
        } else if (p.key == "LABEL") {
            if (p.op != "=") errors.push_back(where + "LABEL takes =");
        } else {
            errors.push_back(where + "key " + p.key + " has no place in this rule");
        }
    }
    // idVendor and idProduct add the same level, so the set holds one entry; bInterfaceNumber
    // beside them adds a second.
    if (levels.size() > 1) {
        errors.push_back(where + "ATTRS of the USB device and of the USB interface in one rule: udev matches all "
                                 "ATTRS of a rule on one device, so the rule never matches");
    }
}

// A rule that grants something: it carries a TAG, or it is no GOTO, LABEL or
// IMPORT line.
bool IsGrantLine(const RuleLine &line)
{
    // A line with only matches, or with a key such as MODE, counts as a grant and has to meet
    // CheckGrant in full. So does a GOTO line that also carries a TAG.
    return Has(line, "TAG") || !(Has(line, "GOTO") || Has(line, "LABEL") || Has(line, "IMPORT{builtin}"));
}

// The grant line at index is reached only for hidraw nodes: it matches the
// subsystem itself, or an earlier line jumps over it for every other one.
bool LimitedToHidraw(const std::vector<RuleLine> &lines, std::size_t index)
{
    const RulePair *own = Find(lines[index], "SUBSYSTEM", "==");
    if (own != nullptr && own->value == "hidraw") return true;
    for (std::size_t i = 0; i < index; ++i) {
        const RulePair *other = Find(lines[i], "SUBSYSTEM", "!=");
        const RulePair *jump = Find(lines[i], "GOTO", "=");
        if (other == nullptr || other->value != "hidraw" || jump == nullptr) continue;
        const auto label = LabelAfter(lines, i, jump->value);
        // The label has to lie beyond the grant line. Were it at index itself, the jump would land
        // on that line and run it for other subsystems. With the gate at 1 and its label at 5, the
        // lines at 3 and 4 pass.
        if (label && *label > index) return true;
    }
    return false;
}

void CheckGrant(const std::vector<RuleLine> &lines, std::size_t index, std::vector<std::string> &errors)
{
    const RuleLine &line = lines[index];
    const std::string where = "line " + std::to_string(line.number) + ": ";
    // Takes the ENV form if there is one and the ATTRS form otherwise. Only == counts:
    // ENV{ID_VENDOR_ID}="0ef5" sets the property and restricts nothing, so it is treated as
    // absent.
    auto matched = [&](const std::string &envKey, const std::string &attrKey) -> const RulePair * {
        const RulePair *p = Find(line, envKey, "==");
        return p != nullptr ? p : Find(line, attrKey, "==");
    };
    if (!LimitedToHidraw(lines, index)) errors.push_back(where + "rule not limited to hidraw nodes");
    const RulePair *vendor = matched("ENV{ID_VENDOR_ID}", "ATTRS{idVendor}");
    if (vendor == nullptr || vendor->value != kVendorHexLower) {
        // sysfs shows idVendor in lower case and udev compares case-sensitively.
        errors.push_back(where + "rule without the vendor match ENV{ID_VENDOR_ID}==\"0ef5\"");
    }
    const RulePair *product = matched("ENV{ID_MODEL_ID}", "ATTRS{idProduct}");
    if (product == nullptr || !OnlyAllowed(product->value, kProducts)) {
        errors.push_back(where + "rule without a remote's product match");
    }
    const RulePair *iface = matched("ENV{ID_USB_INTERFACE_NUM}", "ATTRS{bInterfaceNumber}");
    if (iface == nullptr || iface->value != kConfigInterface) {
        errors.push_back(where + "rule without the interface match ENV{ID_USB_INTERFACE_NUM}==\"01\"");
    }
    // TAG= would drop the tags other rules set; uaccess is added to them.
    const RulePair *tag = Find(line, "TAG", "+=");
    if (tag == nullptr || tag->value != kTag) errors.push_back(where + "rule without TAG+=\"uaccess\"");
}

struct Forbidden {
    const char *what;
    ModelEvent event;
};

// The events come close to ones that must be opened, for instance by differing in the interface
// number alone, so a rule that drops a match is caught by the device that match kept out.
std::vector<Forbidden> ForbiddenEvents()
{
    std::vector<Forbidden> list = {
        {"the PX-10's interface 00 (its keys)", UsbHidNode(kVendorHexLower, kPx10ProductHex, "00")},
        {"the PX-20's interface 00 (its keys)", UsbHidNode(kVendorHexLower, kPx20ProductHex, "00")},
        {"another product of the vendor (0ef5:3015)", UsbHidNode(kVendorHexLower, "3015", "01")},
        {"another vendor's device with the PX-10's product id (046d:3013)", UsbHidNode("046d", kPx10ProductHex, "01")},
        {"another vendor's device with the PX-20's product id (046d:3014)", UsbHidNode("046d", kPx20ProductHex, "01")},
        {"the PX-10's input node of interface 01",
         UsbHidNode(kVendorHexLower, kPx10ProductHex, "01", "input", "event7")},
        {"the PX-20's hiddev node of interface 01",
         UsbHidNode(kVendorHexLower, kPx20ProductHex, "01", "usbmisc", "hiddev0")},
        {"a hidraw node with the PX-10's ids but no USB device (uhid)",
         VirtualHidrawNode(kVendorHexLower, kPx10ProductHex)},
    };
    ModelEvent usbDevice = UsbHidNode(kVendorHexLower, kPx10ProductHex, "01");
    // Drops the node, the HID device and the interface, which makes 1-2.4 the event's own device.
    // usb_id then finds both ids but no interface number.
    usbDevice.chain.erase(usbDevice.chain.begin(), usbDevice.chain.begin() + 3);
    list.push_back({"the PX-10's USB device node", usbDevice});
    // ATTRS search every device up to the root: a device behind a hub that
    // shows the remote's ids would match them.
    ModelEvent behindHub = UsbHidNode("046d", "c52b", "01");
    // Two from the end is the place between the device 1-2.4 and the root hub. usb_id stops at
    // 1-2.4 and reports c52b, while an ATTRS match goes on to 1-2.
    behindHub.chain.insert(
        behindHub.chain.end() - 2,
        ModelDevice{"1-2", "usb", "usb_device", {{"idVendor", kVendorHexLower}, {"idProduct", kPx10ProductHex}}});
    list.push_back({"a device behind a USB device with the PX-10's ids", behindHub});
    return list;
}

}  // namespace

// Fills the chain nearest first, the order on which RunUsbId and the parent search in RunRules
// rely. The id attributes keep the case of the arguments; upper case is used only in the HID
// device's name.
ModelEvent UsbHidNode(const std::string &vendor, const std::string &product, const std::string &iface,
                      const std::string &subsystem, const std::string &node)
{
    auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        return text;
    };
    ModelEvent event;
    event.name = vendor + ":" + product + " interface " + iface + " " + node;
    // The interface's sysname takes the number without padding while its attribute keeps it: "01"
    // gives 1-2.4:1.1 and bInterfaceNumber 01. stoi throws for text that does not start with a
    // number.
    event.chain = {
        {node, subsystem, "", {}},
        {"0003:" + upper(vendor) + ":" + upper(product) + ".0007", "hid", "", {}},
        {"1-2.4:1." + std::to_string(std::stoi(iface)),
         "usb",
         "usb_interface",
         {{"bInterfaceNumber", iface}, {"bInterfaceClass", "03"}}},
        {"1-2.4", "usb", "usb_device", {{"idVendor", vendor}, {"idProduct", product}, {"bcdDevice", "0100"}}},
        {"usb1", "usb", "usb_device", {{"idVendor", "1d6b"}, {"idProduct", "0002"}}},
        {"0000:00:14.0", "pci", "", {{"vendor", "0x8086"}}},
    };
    return event;
}

// None of these devices has attributes, so ATTRS matches find nothing, and usb_id fails for want
// of a USB interface. The node still passes a SUBSYSTEM=="hidraw" match.
ModelEvent VirtualHidrawNode(const std::string &vendor, const std::string &product)
{
    ModelEvent event;
    event.name = "uhid " + vendor + ":" + product;
    event.chain = {
        {"hidraw3", "hidraw", "", {}},
        {"0003:0000" + vendor + ":0000" + product + ".0009", "hid", "", {}},
        {"uhid", "misc", "", {}},
    };
    return event;
}

bool ParseRuleLine(const std::string &line, std::vector<RulePair> &pairs, std::string &error)
{
    static const std::regex pair(R"re(^\s*([A-Z_]+(?:\{[A-Za-z0-9_]+\})?)\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*$)re");
    pairs.clear();
    std::string rest = line;
    // Pairs are separated by commas outside the quoted values.
    while (!Trim(rest).empty()) {
        std::size_t end = 0;
        bool quoted = false;
        // Stops at the first comma outside quotes or at the end of the text. If quoted is still
        // true afterwards, the scan ran to the end inside a value.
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
        // A trailing comma has to be caught here, because the loop condition would take the blank
        // rest for a normal end.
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

std::vector<RuleLine> ParseRuleFile(const std::string &text, std::vector<std::string> &errors)
{
    std::vector<RuleLine> lines;
    std::istringstream input(text);
    std::string raw;
    int number = 0;
    while (std::getline(input, raw)) {
        // Counts blank and comment lines too, so messages give the position in the file and not
        // the index in lines.
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (trimmed.back() == '\\') {
            errors.push_back(where + "continued lines are not used here");
            continue;
        }
        RuleLine line;
        line.number = number;
        std::string error;
        if (!ParseRuleLine(trimmed, line.pairs, error)) {
            // A line that does not parse is left out and the rest are still read, so later checks
            // work without it: losing a LABEL line, for example, also brings the error about its
            // GOTO.
            errors.push_back(where + error);
            continue;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

RuleOutcome RunRules(const std::vector<RuleLine> &lines, const ModelEvent &event, std::vector<std::string> &errors)
{
    // env lives for the whole event, so what one line imports the lines after it can match.
    RuleOutcome outcome;
    std::optional<bool> usbIdResult;  // a builtin runs once per event
    const ModelDevice *self = event.chain.empty() ? nullptr : &event.chain.front();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RuleLine &line = lines[i];
        std::vector<RulePair> tokens;
        for (const RulePair &p : line.pairs) {
            // GOTO and LABEL steer the loop and are handled after the other pairs. A line with
            // only a LABEL has no tokens and counts as matched.
            if (p.key != "GOTO" && p.key != "LABEL") tokens.push_back(p);
        }
        // The sort must be stable: TAG="a" followed by TAG+="b" ends with both tags, in the
        // reverse order with a alone.
        std::stable_sort(tokens.begin(), tokens.end(),
                         [](const RulePair &a, const RulePair &b) { return Rank(a) < Rank(b); });

        bool matched = true;
        bool parentsDone = false;
        for (const RulePair &t : tokens) {
            if (!matched) break;
            if (t.key == "ACTION" || t.key == "SUBSYSTEM" || t.key == "KERNEL") {
                const std::string value = self == nullptr        ? std::string()
                                          : t.key == "ACTION"    ? event.action
                                          : t.key == "SUBSYSTEM" ? self->subsystem
                                                                 : self->sysname;
                matched = OpHolds(t, value);
            } else if (t.key.rfind("ENV{", 0) == 0 && kMatchOps.count(t.op)) {
                // A property that was never set compares as an empty string, so a == match on "01"
                // fails before the import, while a != match on it holds.
                const auto it = outcome.env.find(Attribute(t.key));
                matched = OpHolds(t, it == outcome.env.end() ? std::string() : it->second);
            } else if (IsParentKey(t.key)) {
                if (parentsDone) continue;
                parentsDone = true;
                // All parent keys of the line on one and the same device, the
                // event's own device first.
                bool any = false;
                for (const ModelDevice &device : event.chain) {
                    bool all = true;
                    for (const RulePair &q : tokens) {
                        if (!IsParentKey(q.key)) continue;
                        const auto value = Attr(device, Attribute(q.key));
                        // With idVendor and bInterfaceNumber on one line, the interface lacks the
                        // first and the USB device the second, so neither fits.
                        if (!value || !OpHolds(q, *value)) {
                            all = false;
                            break;
                        }
                    }
                    if (all) {
                        any = true;
                        break;
                    }
                }
                matched = any;
            } else if (t.key == "IMPORT{builtin}") {
                if (t.value != "usb_id") {
                    AddOnce(errors, "builtin " + t.value + " is not modelled");
                    matched = false;
                    continue;
                }
                // A failed result is kept as well, so a second import neither walks the chain
                // again nor overwrites properties that a rule has set since.
                if (!usbIdResult) usbIdResult = RunUsbId(event, outcome.env);
                matched = *usbIdResult;
            } else if (t.key == "TAG" && (t.op == "+=" || t.op == "=" || t.op == ":=")) {
                if (t.op != "+=") outcome.tags.clear();
                outcome.tags.insert(t.value);
            } else if (t.key == "TAG" && t.op == "-=") {
                outcome.tags.erase(t.value);
            } else if (t.key.rfind("ENV{", 0) == 0 && (t.op == "=" || t.op == ":=")) {
                outcome.env[Attribute(t.key)] = t.value;
            } else {
                // Failing the line keeps its GOTO from being taken, but a tag set before this key
                // stays: MODE ranks 41, behind TAG at 40.
                AddOnce(errors, "key " + t.key + " " + t.op + " is not modelled");
                matched = false;
            }
        }
        if (!matched) continue;
        if (const RulePair *jump = Find(line, "GOTO", "=")) {
            const auto label = LabelAfter(lines, i, jump->value);
            // LabelAfter returns an index greater than i, so the subtraction cannot go below zero.
            // Without a label the run goes on with the next line.
            if (label) i = *label - 1;  // the loop steps onto the LABEL line
        }
    }
    return outcome;
}

RuleCheck CheckRemoteRules(const std::string &text)
{
    RuleCheck check;
    const std::vector<RuleLine> lines = ParseRuleFile(text, check.errors);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CheckForm(lines[i], lines, i, check.errors);
        if (IsGrantLine(lines[i])) CheckGrant(lines, i, check.errors);
    }

    // What the rules do: each remote's configuration interface is opened, on
    // a plug-in and on "udevadm trigger" (a change event)...
    std::vector<std::string> runErrors;
    for (const std::string &product : {std::string(kPx10ProductHex), std::string(kPx20ProductHex)}) {
        // A product counts as opened only if both actions give the tag; a failing action is
        // reported by name and the other is still tried.
        bool opened = true;
        for (const char *action : {"add", "change"}) {
            ModelEvent event = UsbHidNode(kVendorHexLower, product, kConfigInterface);
            event.action = action;
            if (RunRules(lines, event, runErrors).tags.count(kTag) == 0) {
                check.errors.push_back("no rule for product " + product + " opens its interface 01 (" + action + ")");
                opened = false;
            }
        }
        if (opened) check.productsOpened.push_back(product);
    }
    // ...and nothing else is.
    for (const Forbidden &f : ForbiddenEvents()) {
        if (RunRules(lines, f.event, runErrors).tags.count(kTag) > 0) {
            check.errors.push_back(std::string("opens ") + f.what);
        }
    }
    for (const std::string &e : runErrors)
        check.errors.push_back(e);
    return check;
}

}  // namespace velorin_test
