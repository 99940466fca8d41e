// Dovrane.dll's cost per call against pxsim: a fetch and a store round trip,
// and EnumDevice over 10, 100 and 1000 HID interfaces (which must grow
// linearly: the sim backend lists every interface in one request).
#include "command_client.h"
#include "dovrane_library.h"
#include "pxsim_server.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// One pxsim and one loaded Dovrane.dll for the whole run, with a PX-10 open.
class BenchWorld {
public:
    static BenchWorld &Get()
    {
        static BenchWorld world;
        return world;
    }

    DovraneLibrary &Dovrane() { return *m_dovrane; }

    // Leaves exactly `count` interfaces plugged: the open PX-10 and mice.
    void SetInterfaceCount(int count)
    {
        std::vector<std::string> requests;
        while (static_cast<int>(m_mice.size()) + 1 > count && !m_mice.empty()) {
            requests.push_back("unplug " + m_mice.back());
            m_mice.pop_back();
        }
        int toPlug = count - 1 - static_cast<int>(m_mice.size());
        for (int i = 0; i < toPlug; ++i)
            requests.push_back("plug 046D C077 0 1");
        std::vector<pxsim::Reply> replies;
        std::string error;
        if (!requests.empty() && !m_client.Pipeline(requests, replies, error)) throw std::runtime_error(error);
        for (std::size_t i = 0; i < replies.size(); ++i) {
            if (!replies[i].ok) throw std::runtime_error(replies[i].value);
            if (requests[i].rfind("plug", 0) == 0) m_mice.push_back(replies[i].value);
        }
    }

private:
    BenchWorld()
    {
        setenv("DOVRANE_SIM", m_sim.SocketPath().c_str(), 1);
        m_dovrane = std::make_unique<DovraneLibrary>();
        if (!m_dovrane->Loaded()) throw std::runtime_error(m_dovrane->LoadError());
        std::string error;
        if (!m_client.Connect(m_sim.ParsedEndpoint(), error)) throw std::runtime_error(error);
        m_sim.Plug("px10");
        if (m_dovrane->EnumDevice(0) != 1 || m_dovrane->OpenDevice(0, 0) != 1) {
            throw std::runtime_error("cannot open the simulated PX-10");
        }
    }

    PxsimServer m_sim;
    std::unique_ptr<DovraneLibrary> m_dovrane;
    pxsim::CommandClient m_client;
    std::vector<std::string> m_mice;
};

void BM_ReadKeyData(benchmark::State &state)
{
    DovraneLibrary &dovrane = BenchWorld::Get().Dovrane();
    uint8_t block[16] = {};
    for (auto _ : state) {
        if (dovrane.ReadKeyData(block) != 1) {
            state.SkipWithError("ReadKeyData failed");
            break;
        }
    }
}
BENCHMARK(BM_ReadKeyData)->Unit(benchmark::kMicrosecond);

void BM_WriteKeyData(benchmark::State &state)
{
    DovraneLibrary &dovrane = BenchWorld::Get().Dovrane();
    uint8_t block[16] = {0x00, 0x00, 0x4E, 0x00, 0x3E, 0x00, 0x05, 0x00, 0x4B, 0x00, 0x51, 0x00, 0x52};
    for (auto _ : state) {
        block[1] ^= 0x01;  // a changed block each time, so the remote really stores it
        if (dovrane.WriteKeyData(block) != 1) {
            state.SkipWithError("WriteKeyData failed");
            break;
        }
    }
}
BENCHMARK(BM_WriteKeyData)->Unit(benchmark::kMicrosecond);

void BM_EnumDevice(benchmark::State &state)
{
    BenchWorld &world = BenchWorld::Get();
    const int interfaces = static_cast<int>(state.range(0));
    world.SetInterfaceCount(interfaces);
    DovraneLibrary &dovrane = world.Dovrane();
    for (auto _ : state) {
        if (dovrane.EnumDevice(0) != 1) {
            state.SkipWithError("EnumDevice did not find the PX-10");
            break;
        }
    }
    state.SetComplexityN(interfaces);
    state.counters["interfaces"] = interfaces;
}
BENCHMARK(BM_EnumDevice)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
