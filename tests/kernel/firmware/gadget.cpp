/*
 * Builds, binds and dismantles a USB gadget by making folders, links and attribute files in
 * configfs. CreateGadget fills in the whole tree and binds it last, BindGadget and UnbindGadget
 * then move it on and off the bus, and RemoveGadget undoes the tree in reverse. FunctionNode turns
 * a function's device number into the /dev path the firmware opens. No state is held here: each
 * call finds its gadget by name under kGadgetRoot. The calls that change something return error
 * text, empty on success, while ReadText and FunctionNode return empty when there is nothing to
 * give.
 */
#include "gadget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel_rig {

namespace {

// Interface 0: the boot keyboard's report descriptor (eight modifier bits,
// a reserved byte, five LED outputs, six key codes).
const std::string kKeyboardDescriptor{
    "\x05\x01\x09\x06\xa1\x01\x05\x07\x19\xe0\x29\xe7\x15\x00\x25\x01\x75\x01\x95\x08\x81\x02\x95\x01\x75\x08"
    "\x81\x03\x95\x05\x75\x01\x05\x08\x19\x01\x29\x05\x91\x02\x95\x01\x75\x03\x91\x03\x95\x06\x75\x08\x15\x00"
    "\x25\x65\x05\x07\x19\x00\x29\x65\x81\x00\xc0",
    63};

// Interface 1: vendor page 0xFF00, one unnumbered 24-byte input report and
// one unnumbered 24-byte output report.
const std::string kConfigDescriptor{
    "\x06\x00\xff\x09\x01\xa1\x01\x15\x00\x26\xff\x00\x75\x08\x95\x18\x09\x01\x81\x02\x95\x18\x09\x01\x91\x02\xc0", 27};

std::string MakeDir(const std::string &path)
{
    // A folder that already exists counts as success.
    if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return {};
    return path + ": " + std::strerror(errno);
}

std::string Hex4(uint16_t value)
{
    // Room for "0x", four digits and the terminator: 7 of the 8 bytes.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

}  // namespace

std::string ReadText(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    // A failed read and an empty file both give an empty string.
    std::string text = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    // Only the end is trimmed, so an unbound UDC file reads as empty, while FunctionNode still
    // finds the line breaks inside a uevent.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string WriteText(const std::string &path, const std::string &text)
{
    // Without O_CREAT the attribute must already exist, so its folder has to be made first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    std::string error;
    // The kernel takes each write as one complete value, so a short write counts as failure and is
    // not continued.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        error = path + ": " + std::strerror(errno);
    }
    if (fd >= 0) ::close(fd);
    return error;
}

std::string CreateGadget(const GadgetShape &shape, const std::string &udc)
{
    const std::string g = std::string(kGadgetRoot) + "/" + shape.name;
    const std::string model = shape.model == Model::Px10 ? "PX-10" : "PX-20";
    std::string error = MakeDir(g);
    // The first error sticks: after it, write and dir do nothing, and that error is what the
    // caller gets.
    auto write = [&](const std::string &relative, const std::string &text) {
        if (error.empty()) error = WriteText(g + "/" + relative, text);
    };
    auto dir = [&](const std::string &relative) {
        if (error.empty()) error = MakeDir(g + "/" + relative);
    };
    write("idVendor", Hex4(pxsim::kRemoteVendorId));
    write("idProduct", Hex4(ProductId(shape.model)));
    write("bcdDevice", "0x0100");
    write("bcdUSB", "0x0200");
    dir("strings/0x409");
    write("strings/0x409/manufacturer", "Velorin kernel rig");
    write("strings/0x409/product", model + " presenter remote");
    write("strings/0x409/serialnumber", shape.name);
    dir("configs/c.1");
    write("configs/c.1/MaxPower", "100");

    const std::string keys = std::string("functions/") + kKeyboardFunction;
    dir(keys);
    write(keys + "/subclass", "1");  // boot interface
    write(keys + "/protocol", "1");  // keyboard
    write(keys + "/report_length", "8");
    // The descriptor holds zero bytes, so its length comes from the string's size, not from a
    // terminator.
    write(keys + "/report_desc", kKeyboardDescriptor);

    const std::string config = std::string("functions/") + kConfigFunction;
    dir(config);
    write(config + "/subclass", "0");
    write(config + "/protocol", "0");
    write(config + "/report_length", std::to_string(kWireReportLength));
    write(config + "/report_desc", kConfigDescriptor);
    if (!shape.outEndpoint && error.empty()) {
        if (::access((g + "/" + config + "/no_out_endpoint").c_str(), F_OK) != 0) {
            return "this kernel's usb_f_hid has no no_out_endpoint attribute: a HID function without an interrupt "
                   "OUT endpoint cannot be made";
        }
        write(config + "/no_out_endpoint", "1");
    }
    // Interfaces are numbered in the order their functions join the configuration.
    for (const std::string &function : {keys, config}) {
        // Attributes are set before this point because a linked HID function refuses changes.
        // substr(10) drops "functions/", so "functions/hid.keys" is linked as
        // "configs/c.1/hid.keys", the name RemoveGadget unlinks.
        if (error.empty() &&
            ::symlink((g + "/" + function).c_str(), (g + "/configs/c.1/" + function.substr(10)).c_str()) != 0) {
            error = "linking " + function + ": " + std::strerror(errno);
        }
    }
    if (!error.empty()) return error;
    // Binding comes last because the host may enumerate the device at once and must find it
    // complete.
    return BindGadget(shape.name, udc);
}

std::string BindGadget(const std::string &name, const std::string &udc)
{
    return WriteText(std::string(kGadgetRoot) + "/" + name + "/UDC", udc + "\n");
}

std::string UnbindGadget(const std::string &name)
{
    // The newline stands for an empty UDC name, which unbinds; an empty text would write no bytes.
    return WriteText(std::string(kGadgetRoot) + "/" + name + "/UDC", "\n");
}

std::string RemoveGadget(const std::string &name)
{
    const std::string g = std::string(kGadgetRoot) + "/" + name;
    // A gadget that is already gone counts as removed.
    if (::access(g.c_str(), F_OK) != 0) return {};
    std::string error;
    // Unbinding a gadget that has no UDC would be an error, so it is checked first.
    if (!ReadText(g + "/UDC").empty()) error = UnbindGadget(name);
    // Later steps still run after a failure, and missing entries are ignored, so a half-made
    // gadget can be taken apart too; the first error is reported.
    auto remove = [&](const std::string &path, bool link) {
        if ((link ? ::unlink(path.c_str()) : ::rmdir(path.c_str())) != 0 && errno != ENOENT && error.empty()) {
            error = path + ": " + std::strerror(errno);
        }
    };
    remove(g + "/configs/c.1/" + kKeyboardFunction, true);
    remove(g + "/configs/c.1/" + kConfigFunction, true);
    remove(g + "/configs/c.1", false);
    remove(g + "/functions/" + std::string(kKeyboardFunction), false);
    remove(g + "/functions/" + std::string(kConfigFunction), false);
    remove(g + "/strings/0x409", false);
    remove(g, false);
    return error;
}

std::string FunctionNode(const std::string &name, const std::string &function)
{
    // The dev attribute holds "major:minor", which is also the entry's name under /sys/dev/char.
    const std::string number = ReadText(std::string(kGadgetRoot) + "/" + name + "/functions/" + function + "/dev");
    if (number.empty()) return {};
    const std::string uevent = ReadText("/sys/dev/char/" + number + "/uevent");
    const std::size_t at = uevent.find("DEVNAME=");
    if (at == std::string::npos) return {};
    const std::size_t end = uevent.find('\n', at);
    // With "DEVNAME=hidg0" the 8 skips "DEVNAME=" and the result is "/dev/hidg0"; on the last line
    // no newline follows, so the rest is taken.
    return "/dev/" + uevent.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
}

}  // namespace kernel_rig
