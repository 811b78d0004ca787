// Content parsing costs: the localisation table's parse as it widens (it must grow linearly
// with the table's size: 4,000 and 20,000 language columns once took 5 s and over two
// minutes), and a deep or wide JSON document refused or previewed.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ContentReader.h"
#include "engine/Engine.h"
#include "framework/LanguageManager.h"

namespace {

std::string Table(int columns, int rows) {
    std::string text = "key";
    for (int c = 0; c < columns; ++c) text += c % 2 ? ",French" : ",English";
    for (int r = 0; r < rows; ++r) {
        text += "\nrow" + std::to_string(r);
        for (int c = 0; c < columns; ++c) text += ",text" + std::to_string(c);
    }
    return text;
}

void BM_LocalisationTableParse(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    Engine::World world;
    Engine::LogCapture log;
    auto* go = Engine::GameObject::Create("Languages");
    Brisk::LanguageManager* m = nullptr;
    {
        Engine::World::BuildScope scope(world);
        m = go->AddComponent<Brisk::LanguageManager>();
        m->chooseLanguageFromDevice = false;
    }
    m->localizationText = Table(columns, 20);
    for (auto _ : state) {
        m->CheckAvailableLocalizations();
        benchmark::DoNotOptimize(m->languagesSupported.data());
    }
    state.SetComplexityN(columns);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(m->localizationText.size()));
}
BENCHMARK(BM_LocalisationTableParse)
    ->Arg(40)
    ->Arg(4000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_JsonTooDeepRefused(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ContentReader::ParseJson(text, why));
}
BENCHMARK(BM_JsonTooDeepRefused)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
