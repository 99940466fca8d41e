#include "commands.h"

#include "combination_parser.h"
#include "exit_codes.h"
#include "file_replace.h"
#include "profile.h"
#include "remote_keys.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <istream>
#include <iomanip>
#include <iostream>
#include <system_error>

namespace velorinctl {

using profiles::ExportProfile;
using profiles::FindRemoteKey;
using profiles::ImportProfile;
using profiles::Profile;
using profiles::ProfileImport;
using profiles::RemoteKeyNames;

namespace {

using json = nlohmann::ordered_json;

constexpr std::size_t kModsByte = 1;  // of key 0; each key takes two bytes
constexpr std::size_t kBytesPerKey = 2;
// A profile takes well under 2 KiB; anything past this is no profile (or
// /dev/zero), and is refused before it fills the memory.
constexpr std::size_t kProfileReadLimit = 64 * 1024;

KeyCode KeyAt(const KeyDataBlock &block, int slot)
{
    const std::size_t offset = kModsByte + kBytesPerKey * static_cast<std::size_t>(slot);
    return {block[offset], block[offset + 1]};
}

void SetKeyAt(KeyDataBlock &block, int slot, KeyCode code)
{
    const std::size_t offset = kModsByte + kBytesPerKey * static_cast<std::size_t>(slot);
    block[offset] = code.mods;
    block[offset + 1] = code.usage;
}

std::string CodeHex(KeyCode code)
{
    char text[5];
    std::snprintf(text, sizeof text, "%02X%02X", code.mods, code.usage);
    return text;
}

// JSON text of what the tool prints. A path or a system's error text may
// carry bytes that are not UTF-8 (a folder named in a legacy encoding); they
// are printed as U+FFFD rather than ending the tool.
std::string JsonText(const json &value)
{
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string KeyName(Model model, int slot)
{
    return std::string(RemoteKeyNames(model)[static_cast<std::size_t>(slot)]);
}

int OpenResultExit(RemoteSession::OpenResult result)
{
    switch (result) {
    case RemoteSession::OpenResult::Opened:
        return kExitSuccess;
    case RemoteSession::OpenResult::NoRemote:
    case RemoteSession::OpenResult::Ambiguous:
        return kExitNoRemote;
    case RemoteSession::OpenResult::AccessDenied:
        return kExitAccessDenied;
    case RemoteSession::OpenResult::Failed:
        break;
    }
    return kExitTransfer;
}

void PrintKeys(Model model, const std::string &path, const KeyDataBlock &block, Output io)
{
    if (io.json) {
        json keys = json::array();
        for (int slot = 0; slot < kKeyCount; ++slot) {
            const KeyCode code = KeyAt(block, slot);
            keys.push_back({{"slot", slot + 1},
                            {"key", KeyName(model, slot)},
                            {"combination", KeyCodeText(code)},
                            {"code", CodeHex(code)}});
        }
        io.out << JsonText(json{{"model", ModelName(model)}, {"path", path}, {"keys", keys}}) << "\n";
        return;
    }
    io.out << ModelName(model) << " at " << path << "\n";
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const KeyCode code = KeyAt(block, slot);
        const std::string text = KeyCodeText(code);
        io.out << "  " << slot + 1 << "  " << std::left << std::setw(11) << KeyName(model, slot) << std::setw(24)
               << (text.empty() ? "(none)" : text) << CodeHex(code) << "\n";
    }
}

// Says why a transfer failed; the exit status for it.
int TransferFailed(const RemoteSession &session, const std::string &error, Output io)
{
    io.err << "velorinctl: " << error << "\n";
    return session.FailedAsBusy() ? kExitBusy : kExitTransfer;
}

// Reads the open remote's block; nonzero exit status (with the message written) when it cannot.
int ReadOrReport(RemoteSession &session, KeyDataBlock &block, Output io)
{
    std::string error;
    return session.Read(block, error) ? kExitSuccess : TransferFailed(session, error, io);
}

// Stores the block, reads it back, and says what happened.
int StoreAndReport(RemoteSession &session, const KeyDataBlock &block, Output io)
{
    std::string error;
    if (!session.WriteVerified(block, error)) return TransferFailed(session, error, io);
    PrintKeys(session.OpenModel(), session.OpenPath(), block, io);
    return kExitSuccess;
}

// Reads at most kProfileReadLimit bytes; more is refused as no profile.
bool ReadAtMostLimit(std::istream &in, const std::string &name, std::string &text, std::string &error)
{
    text.assign(kProfileReadLimit + 1, '\0');
    errno = 0;
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = "cannot read " + name;
        if (errno != 0) error += ": " + std::generic_category().message(errno);
        return false;
    }
    if (text.size() > kProfileReadLimit) {
        error = name + " is larger than " + std::to_string(kProfileReadLimit / 1024) +
                " KiB, which no profile is; nothing was stored";
        return false;
    }
    return true;
}

bool ReadFile(const std::string &file, std::string &text, std::string &error)
{
    if (file == "-") return ReadAtMostLimit(std::cin, "standard input", text, error);
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file + ": " + std::generic_category().message(errno);
        return false;
    }
    return ReadAtMostLimit(in, file, text, error);
}

}  // namespace

int OpenChosen(RemoteSession &session, const RemoteChoice &choice, Output io)
{
    std::string error;
    const RemoteSession::OpenResult result = session.Open(choice, error);
    if (result != RemoteSession::OpenResult::Opened) io.err << "velorinctl: " << error << "\n";
    return OpenResultExit(result);
}

int ListCommand(RemoteSession &session, Output io)
{
    const std::vector<FoundRemote> remotes = session.List();
    if (io.json) {
        json list = json::array();
        for (const FoundRemote &remote : remotes) {
            json entry = {{"model", ModelName(remote.model)}, {"path", remote.path}, {"openable", remote.openable}};
            if (!remote.openable) entry["reason"] = remote.whyNot.Describe();
            list.push_back(std::move(entry));
        }
        io.out << JsonText(list) << "\n";
        return kExitSuccess;
    }
    if (remotes.empty()) io.out << "no remote found\n";
    bool denied = false;
    for (const FoundRemote &remote : remotes) {
        io.out << ModelName(remote.model) << "  " << remote.path << "  "
               << (remote.openable ? "ready" : "cannot be opened: " + remote.whyNot.Describe()) << "\n";
        denied = denied || IsAccessDenied(remote.whyNot);
    }
    if (denied) io.err << "velorinctl: " << AccessHint() << "\n";
    return kExitSuccess;
}

int ShowCommand(RemoteSession &session, const RemoteChoice &choice, Output io)
{
    if (int status = OpenChosen(session, choice, io); status != kExitSuccess) return status;
    KeyDataBlock block{};
    if (int status = ReadOrReport(session, block, io); status != kExitSuccess) return status;
    PrintKeys(session.OpenModel(), session.OpenPath(), block, io);
    return kExitSuccess;
}

int SetCommand(RemoteSession &session, const RemoteChoice &choice, const std::vector<std::string> &pairs, Output io)
{
    if (pairs.empty() || pairs.size() % 2 != 0) {
        io.err << "velorinctl: set takes pairs of SLOT COMBINATION, such as: set 2 Ctrl+Shift+F5\n";
        return kExitUsage;
    }
    // The combinations first: a bad one needs no remote to be refused.
    std::vector<KeyCode> codes;
    for (std::size_t i = 1; i < pairs.size(); i += 2) {
        const CombinationParse parse = ParseCombination(pairs[i]);
        if (!parse.keyCode) {
            io.err << "velorinctl: " << pairs[i - 1] << ": " << parse.error << "\n";
            return kExitUsage;
        }
        codes.push_back(*parse.keyCode);
    }
    if (int status = OpenChosen(session, choice, io); status != kExitSuccess) return status;
    const Model model = session.OpenModel();
    std::vector<int> slots;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        const std::string &slotText = pairs[i];
        std::optional<int> slot;
        if (slotText.size() == 1 && slotText[0] >= '1' && slotText[0] <= '0' + kKeyCount)
            slot = slotText[0] - '1';
        else
            slot = FindRemoteKey(model, slotText);
        if (!slot) {
            io.err << "velorinctl: \"" << slotText << "\" is no key of a " << ModelName(model)
                   << ": give 1 to 6 or one of";
            for (std::string_view name : RemoteKeyNames(model))
                io.err << " " << name;
            io.err << "\n";
            return kExitUsage;
        }
        for (int earlier : slots) {
            if (earlier == *slot) {
                io.err << "velorinctl: key " << *slot + 1 << " (" << KeyName(model, *slot) << ") is given twice\n";
                return kExitUsage;
            }
        }
        slots.push_back(*slot);
    }
    // Read, change, store and read back in one turn on the remote: another
    // program's store in between would be lost.
    KeyDataBlock block{};
    std::string error;
    const auto change = [&](KeyDataBlock &keys) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            SetKeyAt(keys, slots[i], codes[i]);
    };
    if (!session.Update(block, change, error)) return TransferFailed(session, error, io);
    PrintKeys(model, session.OpenPath(), block, io);
    return kExitSuccess;
}

int DefaultsCommand(RemoteSession &session, const RemoteChoice &choice, Output io)
{
    if (int status = OpenChosen(session, choice, io); status != kExitSuccess) return status;
    return StoreAndReport(session, DefaultKeyDataBlock(session.OpenModel()), io);
}

int ExportCommand(RemoteSession &session, const RemoteChoice &choice, const std::string &file, Output io)
{
    if (int status = OpenChosen(session, choice, io); status != kExitSuccess) return status;
    KeyDataBlock block{};
    if (int status = ReadOrReport(session, block, io); status != kExitSuccess) return status;
    const std::string text = ExportProfile({session.OpenModel(), block});
    if (file == "-") {
        io.out << text;
        return kExitSuccess;
    }
    // Written beside the old profile and renamed over it once whole and on
    // the disk: a full disk or a crash leaves the old profile, never a part.
    std::string error;
    if (!file_replace::ReplaceFileAtomically(file, text, error)) {
        io.err << "velorinctl: cannot write " << error << "\n";
        return kExitFile;
    }
    return kExitSuccess;
}

int ImportCommand(RemoteSession &session, const RemoteChoice &choice, const std::string &file, bool dryRun,
                  bool anyModel, Output io)
{
    std::string text;
    std::string error;
    if (!ReadFile(file, text, error)) {
        io.err << "velorinctl: " << error << "\n";
        return kExitFile;
    }
    const ProfileImport imported = ImportProfile(text);
    if (!imported.profile) {
        io.err << "velorinctl: " << (file == "-" ? "the profile" : file) << ": " << imported.error << "\n";
        return kExitUsage;
    }
    return StoreProfile(session, choice, *imported.profile, {dryRun, anyModel}, io);
}

int StoreProfile(RemoteSession &session, const RemoteChoice &choice, const Profile &profile, StoreOptions options,
                 Output io)
{
    if (int status = OpenChosen(session, choice, io); status != kExitSuccess) return status;
    return StoreProfileInOpenRemote(session, profile, options, io);
}

int StoreProfileInOpenRemote(RemoteSession &session, const Profile &profile, StoreOptions options, Output io)
{
    const Model model = session.OpenModel();
    if (profile.model != model && !options.anyModel) {
        io.err << "velorinctl: the profile is for a " << ModelName(profile.model) << ", the remote is a "
               << ModelName(model) << " (--any-model takes its keys in order anyway)\n";
        return kExitUsage;
    }
    KeyDataBlock current{};
    if (int status = ReadOrReport(session, current, io); status != kExitSuccess) return status;
    const KeyDataBlock &wanted = profile.block;
    if (options.dryRun) {
        int changes = 0;
        for (int slot = 0; slot < kKeyCount; ++slot) {
            const KeyCode from = KeyAt(current, slot);
            const KeyCode to = KeyAt(wanted, slot);
            if (from == to) continue;
            ++changes;
            io.out << "  " << slot + 1 << "  " << KeyName(model, slot) << ": " << KeyCodeText(from) << " ("
                   << CodeHex(from) << ") -> " << KeyCodeText(to) << " (" << CodeHex(to) << ")\n";
        }
        io.out << (changes == 0 ? "no change: the remote holds these keys already\n"
                                : std::to_string(changes) + " key(s) would change; nothing was written\n");
        return kExitSuccess;
    }
    return StoreAndReport(session, wanted, io);
}

}  // namespace velorinctl
