// Binding Dovrane's exports by name: the ten decide whether the library can
// be used, asked for first and in their order; the two optional ones are
// asked for afterwards and bound where the library has them, never counted.
#include "dovrane_api.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

void Export()
{}

const std::vector<std::string> kTen = {
    "RegisterDeviceNotify", "UnRegisterDeviceNotify", "EnumDevice",     "OpenDevice",   "CloseDevice",
    "IsOpenDevice",         "IsOpenDeviceModel",      "IsPluginDevice", "WriteKeyData", "ReadKeyData"};
const std::vector<std::string> kOptional = {"BeginKeyDataAction", "EndKeyDataAction"};

// A library with exactly the names given; the names asked for, in order.
struct Library {
    std::set<std::string> names;
    std::vector<std::string> asked;

    bool Bind(DovraneApi &api)
    {
        return BindDovraneApi(api, [this](const char *name) {
            asked.emplace_back(name);
            return names.count(name) != 0 ? reinterpret_cast<void *>(&Export) : nullptr;
        });
    }
};

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string> &then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

struct BindingCase {
    const char *name;
    std::vector<std::string> present;
    bool bound;
    bool holds;
};

std::ostream &operator<<(std::ostream &os, const BindingCase &c)
{
    return os << c.name;
}

class DovraneBinding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(DovraneBinding, TheTenDecideAndTheOptionalTwoAreBoundWherePresent)
{
    Library library{{GetParam().present.begin(), GetParam().present.end()}, {}};
    DovraneApi api;
    EXPECT_EQ(library.Bind(api), GetParam().bound);
    EXPECT_EQ(library.asked, Joined(kTen, kOptional)) << "the ten first, each once, then the two";
    EXPECT_EQ(HasKeyDataActions(api), GetParam().holds);
}

std::vector<std::string> Without(std::vector<std::string> names, const std::string &gone)
{
    std::erase(names, gone);
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, DovraneBinding,
    ::testing::Values(BindingCase{"AllTwelve", Joined(kTen, kOptional), true, true},
                      BindingCase{"TheTenAlone", kTen, true, false},
                      BindingCase{"TheTenAndOneOfTheTwo", Joined(kTen, {"BeginKeyDataAction"}), true, false},
                      BindingCase{"NineAndTheTwo", Joined(Without(kTen, "ReadKeyData"), kOptional), false, true},
                      BindingCase{"NothingButTheTwo", kOptional, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
