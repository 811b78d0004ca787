#pragma once
// The player's whole persistent state, and its XML file format.
//
// The file is the layout a common XML object serializer writes for this record (UTF-8 with a
// byte-order mark, two-space indent, LF line ends, no final newline), so files written by
// earlier builds of the game load unchanged and a fresh record is byte-for-byte the same.
//
// Writing is crash-safe: the document goes to "<path>.tmp" in the same folder, is flushed to
// the disk, then renamed over <path>. A write that fails leaves the previous file as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brisk {

class SaveContainer {
public:
    struct Settings {
        bool isVibrationsOn = true;  // gates haptics
        bool isSoundsOn = true;      // gates sound effects
        // Turns camera shake and hit flashes off. Written only while on, so a record that
        // never had it on is the file earlier builds wrote, and readers that do not know the
        // element skip it.
        bool isReduceMotionOn = false;
        bool operator==(const Settings&) const = default;
    };

    struct Progression {
        std::int32_t highScore = 0;
        std::int64_t coins = 0;
        std::int32_t level = 1;      // current level number, 1-based
        float levelDuration = 0.0f;  // seconds of play counted towards the current level
        bool operator==(const Progression&) const = default;
    };

    // Field order is the element order of the file.
    std::optional<std::string> appVersion;  // absent: no element is written
    bool noads = false;
    bool isGdprAccepted = true;
    bool listenToGdprEvent = true;
    bool isFirstLaunch = true;  // true until a stored record has been loaded once
    Settings settings;
    Progression progression;

    // Load refuses larger files unread: a real record is well under 1 KiB, so anything far
    // larger is not ours.
    static constexpr std::size_t maxFileBytes = std::size_t{1} << 20;

    // The document for this record, exactly as Save writes it (byte-order mark included).
    std::string ToXml() const;

    // Creates or replaces the file at `path` (see the top of this file). Never throws: on
    // failure it logs one error naming the path and the cause, and returns false.
    bool Save(const std::string& path) const;
    // The same for a document already made (ToXml), without logging: the cause of a failure
    // is returned. Safe to call from any thread.
    static std::optional<std::string> WriteDocument(const std::string& path,
                                                    std::string_view document);

    // Reads a record from the file at `path`. Elements that are missing keep their defaults.
    // Returns nullopt when the file cannot be read or is not a well-formed record (not XML,
    // another root element, a value that is not a valid boolean or number); `error`, when
    // given, then receives the cause. Never throws and never logs: the caller decides what a
    // damaged file means.
    static std::optional<SaveContainer> Load(const std::string& path, std::string* error = nullptr);

    // As Load, from a document in memory.
    static std::optional<SaveContainer> FromXml(std::string_view document,
                                                std::string* error = nullptr);

    bool operator==(const SaveContainer&) const = default;
};

}  // namespace Brisk
