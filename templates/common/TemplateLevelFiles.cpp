/*
 * Lists a folder's level files in a repeatable order and reads one as text, reporting a failed
 * read through the return value.
 */
#include "templates/common/TemplateLevelFiles.h"

#include <algorithm>
#include <filesystem>

#include "engine/ContentReader.h"

namespace Brisk {

std::vector<std::string> TemplateLevelFiles(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code ec;
    // An error ends the walk without throwing and keeps the paths found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->path().stem() != "catalogue")
            paths.push_back(it->path().string());
    // Directory order is unspecified. The sort compares text, so "level10.json" comes before
    // "level2.json".
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<std::string> ReadTemplateLevelText(const std::string& path,
                                                 std::vector<std::string>* problems) {
    std::string text, why;
    if (Engine::ContentReader::ReadText(path, text, why)) return text;
    if (problems) problems->push_back(std::filesystem::path(path).filename().string() + ": " + why);
    return std::nullopt;
}

}  // namespace Brisk
