// The remote as a USB device: a configfs gadget with the remote's vendor
// and product, a boot keyboard on interface 0 (the keys it types) and the
// configuration interface on interface 1, bound to a UDC of dummy_hcd.
#ifndef KERNEL_RIG_GADGET_H
#define KERNEL_RIG_GADGET_H

#include "remote_logic.h"

#include <string>

namespace kernel_rig {

constexpr char kGadgetRoot[] = "/sys/kernel/config/usb_gadget";
constexpr char kConfigFunction[] = "hid.config";
constexpr char kKeyboardFunction[] = "hid.keys";
// usb_f_hid makes at most four HID functions (its minors) at once: two remotes.
constexpr int kMaxHidFunctions = 4;

struct GadgetShape {
    std::string name;  // folder under kGadgetRoot
    Model model = Model::Px10;
    // Without an interrupt OUT endpoint the configuration interface takes its
    // output reports as Set_Report requests on the control pipe.
    bool outEndpoint = true;
};

// Makes the gadget and binds it to `udc`; the error text, empty on success.
std::string CreateGadget(const GadgetShape &shape, const std::string &udc);

// Unbinds (the host sees the remote leave) or binds it again.
std::string BindGadget(const std::string &name, const std::string &udc);
std::string UnbindGadget(const std::string &name);

// Unbinds the gadget and takes it apart again (configfs wants the links,
// the strings, the configuration and the functions gone before the gadget);
// the functions' hidg minors are free again afterwards.
std::string RemoveGadget(const std::string &name);

// /dev/hidgN of one of the gadget's functions, empty while it has none.
std::string FunctionNode(const std::string &name, const std::string &function);

std::string ReadText(const std::string &path);
std::string WriteText(const std::string &path, const std::string &text);

}  // namespace kernel_rig

#endif
