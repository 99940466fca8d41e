// A DialogHost that records what the window was asked to do and answers the
// message boxes and the model dialog as the test tells it to. A hook stands
// for the nested message loop: it runs while a box or the dialog is open.
#ifndef VELORIN_TESTS_RECORDING_HOST_H
#define VELORIN_TESTS_RECORDING_HOST_H

#include "dialog_host.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct HostCall {
    enum Kind {
        LoadBackground,
        Invalidate,
        MessageBox,
        SelectModel,
        StartFlashTimer,
        AnnounceFlash,
        WindowMenu,
        ChooseProfile
    } kind;
    int state = 0;  // LoadBackground; StartFlashTimer: milliseconds; AnnounceFlash: the slot
    std::string text;  // MessageBox, AnnounceFlash; ChooseProfile: "import", or the name an export suggests
    MessageBoxKind boxKind{};  // MessageBox
};

class RecordingHost : public DialogHost {
public:
    void LoadBackground(int nState) override;
    void Invalidate() override;
    int MessageBox(const std::string &text, MessageBoxKind kind) override;
    Model RunSelectModelDialog() override;
    void OnCaptureActiveChanged(bool active) override { captureActiveChanges.push_back(active); }
    void StartFlashTimer(int milliseconds) override;
    void AnnounceFlash(int slot, const std::string &text) override;
    int ShowWindowMenu(const ::WindowMenu &menu, POINT screenPoint) override;
    std::optional<std::string> ChooseProfileToImport() override;
    std::optional<std::string> ChooseProfileToExport(const std::string &suggestedName) override;
    void OnRegionFocusChanged(int region) override { focusChanges.push_back(region); }
    void OnRegionNameChanged(int region) override { nameChanges.push_back(region); }
    void OpenBoxMenu(int slot) override
    {
        boxMenus.push_back(slot);
        if (whileModal) whileModal();
    }

    int Count(HostCall::Kind kind) const;
    std::vector<std::string> Messages() const;
    std::vector<int> Backgrounds() const;
    void Clear() { calls.clear(); }

    std::vector<HostCall> calls;
    // Every change of capture's activity the window was told of, in order.
    std::vector<bool> captureActiveChanges;
    // Accessibility: every focus move and every changed name, in order.
    std::vector<int> focusChanges;
    std::vector<int> nameChanges;
    std::vector<int> boxMenus;  // the boxes whose menu the keyboard opened
    int yesNoAnswer = IDNO;  // what a Yes/No box answers
    Model selectedModel = Model::Px10;  // what the model dialog answers
    // Runs inside every box and dialog, as a nested loop would dispatch events.
    std::function<void()> whileModal;
    // What the window's context menu answers, given the menu it shows.
    std::function<int(const ::WindowMenu &)> menuChoice;
    std::optional<::WindowMenu> lastMenu;  // the menu shown last
    // The file a profile dialog answers; nothing: the person cancelled.
    std::optional<std::string> profileFile;
    // Repainting sets the platform's last error to this (Qt calls may touch errno).
    int lastErrorAfterRepaint = 0;
};

#endif
