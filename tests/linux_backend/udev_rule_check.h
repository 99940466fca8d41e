// A checker for the shipped udev rule file, for machines whose udevadm has
// no "verify" and no remote to plug in. It reads the file as udev does (lines
// of KEY=="value" / KEY+="value" pairs, GOTO and LABEL), keeps to the few keys
// such a rule needs, and runs the rules on modelled devices: the remotes'
// hidraw nodes of each interface, their other nodes, and other devices. The
// model follows systemd-udevd for the keys it admits: the order in which one
// line's keys are tried, parent keys that match on one and the same device,
// and the usb_id builtin, which walks up from the node to its USB interface
// and USB device.
#ifndef VELORIN_TESTS_UDEV_RULE_CHECK_H
#define VELORIN_TESTS_UDEV_RULE_CHECK_H

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velorin_test {

struct RulePair {
    std::string key;  // "ATTRS{idVendor}"
    std::string op;  // "==", "!=", "=", "+=", "-=", ":="
    std::string value;  // without the quotes
};

struct RuleLine {
    int number = 0;  // in the file, from 1
    std::vector<RulePair> pairs;
};

// One device in sysfs as udev sees it.
struct ModelDevice {
    std::string sysname;  // "hidraw3", "1-2:1.1"
    std::string subsystem;  // "hidraw", "hid", "usb", "input", "pci"
    std::string devtype;  // "usb_interface", "usb_device" or empty
    std::map<std::string, std::string> attrs;
};

// One uevent: the action and the device followed by its parents, nearest first.
struct ModelEvent {
    std::string name;  // for messages
    std::string action = "add";
    std::vector<ModelDevice> chain;
};

// What the rules did to the device of an event.
struct RuleOutcome {
    std::set<std::string> tags;
    std::map<std::string, std::string> env;
};

// A USB HID device's node: a node of subsystem (sysname node) below the HID
// device of interface iface ("00", "01") of USB device vendor:product, on a
// root hub.
ModelEvent UsbHidNode(const std::string &vendor, const std::string &product, const std::string &iface,
                      const std::string &subsystem = "hidraw", const std::string &node = "hidraw3");
// A hidraw node with no USB device above it (uhid, Bluetooth through a
// daemon): vendor and product show only in the HID device's name.
ModelEvent VirtualHidrawNode(const std::string &vendor, const std::string &product);

struct RuleCheck {
    std::vector<std::string> errors;  // empty when the text passes
    std::vector<std::string> productsOpened;  // products whose interface 01 the rules open, PX-10 first
};

// Splits one rule line into its pairs; false when it does not parse.
bool ParseRuleLine(const std::string &line, std::vector<RulePair> &pairs, std::string &error);

// The rule lines of a file's text; a line that does not parse goes to errors.
std::vector<RuleLine> ParseRuleFile(const std::string &text, std::vector<std::string> &errors);

// Runs the lines on one event as udev would. Keys the model does not know
// go to errors.
RuleOutcome RunRules(const std::vector<RuleLine> &lines, const ModelEvent &event, std::vector<std::string> &errors);

// Checks a whole rule file's text: its form, and what it opens on the
// modelled devices.
RuleCheck CheckRemoteRules(const std::string &text);

}  // namespace velorin_test

#endif
