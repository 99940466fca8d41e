// The window's own context menu, opened by a right click outside the key
// boxes or by the Menu key while no box is selected: the presets of the
// model shown, importing a profile into the boxes, exporting what the boxes
// show. The core says what the menu holds and runs what was chosen; each
// front end shows it with the platform's own menu and file dialogs.
#ifndef VELORIN_WINDOW_MENU_H
#define VELORIN_WINDOW_MENU_H

#include <string>
#include <vector>

// The command a front end hands back for the item chosen.
constexpr int kWindowMenuNothing = 0;  // the menu was closed without a choice
constexpr int kWindowMenuImport = 1;
constexpr int kWindowMenuExport = 2;
constexpr int kWindowMenuFirstPreset = 100;  // + the preset's place in WindowMenu::presets

// Texts use the platforms' shared mnemonic rule: "&" marks the next letter,
// "&&" stands for a plain "&".
struct WindowMenuItem {
    int command = kWindowMenuNothing;
    std::string text;
    std::string description;  // a preset's one line (a tooltip), else empty
    bool enabled = false;
};

struct WindowMenu {
    std::string presetsText;  // the submenu's own item
    bool presetsEnabled = false;
    // The submenu; when it is empty the front end shows noPresetsText greyed.
    std::vector<WindowMenuItem> presets;
    std::string noPresetsText;
    WindowMenuItem importItem;
    WindowMenuItem exportItem;
};

// A name shown as it is, with its "&" kept rather than taken as a mnemonic.
std::string MenuTextOf(const std::string &name);

#endif
