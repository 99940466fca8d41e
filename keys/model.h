// The two models of remote. Dovrane's exports take a model as an int32 number
// (0 = PX-10, 1 = PX-20); ModelNumber and ModelFromNumber convert at that boundary.
#ifndef VELORIN_MODEL_H
#define VELORIN_MODEL_H

#include <array>
#include <cstdint>
#include <optional>

enum class Model : int32_t {
    Px10 = 0,
    Px20 = 1
};

// Both models, PX-10 first: the order in which the window looks for them.
constexpr std::array<Model, 2> kModels{Model::Px10, Model::Px20};

// The number Dovrane's exports take for a model.
constexpr int32_t ModelNumber(Model model)
{
    return static_cast<int32_t>(model);
}

// The model a number names, or nothing for any other number.
constexpr std::optional<Model> ModelFromNumber(int32_t number)
{
    for (Model model : kModels) {
        if (ModelNumber(model) == number) {
            return model;
        }
    }
    return std::nullopt;
}

// The name the model dialog lists: "PX-10" or "PX-20".
constexpr const char *ModelName(Model model)
{
    return model == Model::Px10 ? "PX-10" : "PX-20";
}

#endif
