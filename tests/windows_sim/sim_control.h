// The test's hand on pxsim: the command requests its command line sends
// (plug, unplug, fault, keys), over the same TCP port Dovrane.dll reaches.
#ifndef VELORIN_TESTS_WINDOWS_SIM_SIM_CONTROL_H
#define VELORIN_TESTS_WINDOWS_SIM_SIM_CONTROL_H

#include "sim_channel.h"
#include "sim_endpoint.h"
#include "../support/remote_test_values.h"

#include <cstdlib>
#include <optional>
#include <string>

class SimControl {
public:
    // The endpoint DOVRANE_SIM names; nullopt when it is not a usable one.
    static std::optional<pxsim::Endpoint> FromEnvironment()
    {
        const char *text = std::getenv("DOVRANE_SIM");
        std::string problem;
        return text == nullptr ? std::nullopt : pxsim::ParseEndpoint(text, problem);
    }

    explicit SimControl(const pxsim::Endpoint &endpoint) : m_endpoint(endpoint) {}

    // The reply's value (after "ok"), "" when it has none; "error" when
    // pxsim refused or did not answer.
    std::string Request(const std::string &line)
    {
        dovrane::sim::SimChannel channel(m_endpoint);
        auto reply = channel.Request(line);
        if (!reply || !reply->ok) return "error";
        return reply->value;
    }

    // A remote's key data interface (vendor 0EF5, product 3013 or 3014, interface 1); its ID.
    std::string PlugRemote(bool px20)
    {
        return Request(std::string("plug ") + velorin_test::kVendorHex + " " +
                       (px20 ? velorin_test::kPx20ProductHex : velorin_test::kPx10ProductHex) + " 1 1");
    }

private:
    pxsim::Endpoint m_endpoint;
};

#endif
