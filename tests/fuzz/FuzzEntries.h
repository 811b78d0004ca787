#pragma once
// One entry per parser of outside input, shared by the libFuzzer targets (targets/, built by
// tools/fuzz with clang and the sanitizers) and by the corpus replay that the ordinary test
// run makes (replay/). Each entry takes any bytes, drives the parser and what the game does
// next with its result, and aborts only on a broken promise of the parser (a save record
// that does not read back the same); crashes and sanitizer reports are the findings.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace FuzzEntries {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// A save document: read, written, read again: the same record and the same document.
int SaveXml(const std::uint8_t* data, std::size_t size);
// A level document: parsed, checked, built in a world and destroyed.
int Level(const std::uint8_t* data, std::size_t size);
// A level catalogue: read against the game's levels and walked for the current level.
int Catalogue(const std::uint8_t* data, std::size_t size);
// One document given to every settings reader (build, game, sounds, ads, monetization).
int Settings(const std::uint8_t* data, std::size_t size);
// A localisation table; the first two bytes choose the row and column separators.
int Localisation(const std::uint8_t* data, std::size_t size);
// A touch script, parsed and played into a touch source.
int TouchScript(const std::uint8_t* data, std::size_t size);
// The live-stream overlay's words, read in English and French.
int LiveStream(const std::uint8_t* data, std::size_t size);
// The interface curves file, each curve evaluated across and beyond its keys.
int Curves(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view name;  // also the folder of its corpus under tests/fuzz/corpus
    Entry entry;
};
inline constexpr Target kTargets[] = {
    {"save_xml", SaveXml},          {"level", Level},
    {"catalogue", Catalogue},       {"settings", Settings},
    {"localisation", Localisation}, {"touch_script", TouchScript},
    {"live_stream", LiveStream},    {"curves", Curves},
};

}  // namespace FuzzEntries
