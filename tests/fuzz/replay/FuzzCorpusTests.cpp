// Every input kept under tests/fuzz/corpus/<target>/ (the seeds, and the inputs that once
// crashed a parser) goes through its fuzz target's entry in the ordinary build, so a fault
// the fuzzers found stays fixed without libFuzzer or clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = BRISK_SOURCE_DIR "/tests/fuzz/corpus";

std::vector<fs::path> Inputs(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpusTest : public ::testing::TestWithParam<FuzzEntries::Target> {};

TEST_P(FuzzCorpusTest, EveryKeptInputGoesThrough) {
    const FuzzEntries::Target& target = GetParam();
    const auto files = Inputs(kCorpus / std::string(target.name));
    ASSERT_FALSE(files.empty()) << "no seed inputs for " << target.name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest, ::testing::ValuesIn(FuzzEntries::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
