// velorinctl preset list, show and apply: the presets of the preset folders
// (profiles/preset_catalog.h). Apply is import's write: the keys are stored,
// read back and compared.
#ifndef VELORINCTL_PRESET_COMMANDS_H
#define VELORINCTL_PRESET_COMMANDS_H

#include "commands.h"
#include "preset_catalog.h"

#include <optional>
#include <string>

namespace velorinctl {

// Each preset: name, model, description; files that are no preset are named
// on standard error.
int PresetListCommand(const profiles::PresetCatalog &catalog, Output io);
// The presets of this name (of this model only, when given): description,
// file and the six keys.
int PresetShowCommand(const profiles::PresetCatalog &catalog, const std::string &name, std::optional<Model> model,
                      Output io);
// Stores the preset of this name for the chosen remote's model (with
// anyModel, the other model's when it has none of its own).
int PresetApplyCommand(RemoteSession &session, const RemoteChoice &choice, const profiles::PresetCatalog &catalog,
                       const std::string &name, StoreOptions options, Output io);

}  // namespace velorinctl

#endif
