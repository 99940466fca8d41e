/*
 * Logs the requests the window makes of its host and answers them with values the test has set
 * beforehand. Each request handled here is appended to calls first, so the log keeps the order in
 * which they were made. The modal ones then run whileModal, which already finds its own box in the
 * log and may cause further entries after it. The answer is read only after the hook, so the hook
 * can still change it. The queries at the end filter that log.
 */
#include "recording_host.h"

#include "last_error.h"

void RecordingHost::LoadBackground(int nState)
{
    calls.push_back({HostCall::LoadBackground, nState, {}, {}});
    // Set as the last step, so the recording itself cannot disturb the value the caller finds.
    SetPlatformLastError(lastErrorAfterRepaint);
}

void RecordingHost::Invalidate()
{
    calls.push_back({HostCall::Invalidate, 0, {}, {}});
}

int RecordingHost::MessageBox(const std::string &text, MessageBoxKind kind)
{
    calls.push_back({HostCall::MessageBox, 0, text, kind});
    if (whileModal) whileModal();
    return kind == MessageBoxKind::YesNo ? yesNoAnswer : IDOK;
}

Model RecordingHost::RunSelectModelDialog()
{
    calls.push_back({HostCall::SelectModel, 0, {}, {}});
    if (whileModal) whileModal();
    return selectedModel;
}

void RecordingHost::StartFlashTimer(int milliseconds)
{
    calls.push_back({HostCall::StartFlashTimer, milliseconds, {}, {}});
}

void RecordingHost::AnnounceFlash(int slot, const std::string &text)
{
    calls.push_back({HostCall::AnnounceFlash, slot, text, {}});
}

int RecordingHost::ShowWindowMenu(const ::WindowMenu &menu, POINT)
{
    calls.push_back({HostCall::WindowMenu, 0, {}, {}});
    lastMenu = menu;
    if (whileModal) whileModal();
    // Without a menuChoice the menu counts as dismissed; calling an empty std::function would
    // throw.
    return menuChoice ? menuChoice(menu) : kWindowMenuNothing;
}

std::optional<std::string> RecordingHost::ChooseProfileToImport()
{
    calls.push_back({HostCall::ChooseProfile, 0, "import", {}});
    if (whileModal) whileModal();
    return profileFile;
}

std::optional<std::string> RecordingHost::ChooseProfileToExport(const std::string &suggestedName)
{
    calls.push_back({HostCall::ChooseProfile, 0, suggestedName, {}});
    if (whileModal) whileModal();
    return profileFile;
}

int RecordingHost::Count(HostCall::Kind kind) const
{
    int n = 0;
    for (const auto &call : calls)
        n += call.kind == kind ? 1 : 0;
    return n;
}

std::vector<std::string> RecordingHost::Messages() const
{
    std::vector<std::string> texts;
    for (const auto &call : calls) {
        if (call.kind == HostCall::MessageBox) texts.push_back(call.text);
    }
    return texts;
}

std::vector<int> RecordingHost::Backgrounds() const
{
    std::vector<int> states;
    for (const auto &call : calls) {
        if (call.kind == HostCall::LoadBackground) states.push_back(call.state);
    }
    return states;
}
