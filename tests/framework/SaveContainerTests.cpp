// The save record's file format: exact bytes of the serializer's layout, round trips, missing
// elements, and documents that must be refused as damaged.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>

#include "engine/Debug.h"
#include "framework/SaveContainer.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::SaveContainer;
using namespace save_test;

TEST(SaveContainerFormat, FreshRecordIsByteForByteTheSerializersDocument) {
    TempDir dir;
    const std::string expected = ReadBytes(Fixture("fresh-1.0.s"));
    // Guards the comparison below, which would prove nothing if the fixture were empty.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FreshRecord().ToXml(), expected);

    ASSERT_TRUE(FreshRecord().Save(dir / "Save.s"));
    EXPECT_EQ(ReadBytes(dir / "Save.s"), expected);
    // Save writes to a neighbouring .tmp file before replacing the target, so a successful save
    // must leave only the target behind.
    EXPECT_FALSE(fs::exists(dir / "Save.s.tmp"));
}

TEST(SaveContainerFormat, SavedLevel7RecordIsByteForByteTheSerializersDocument) {
    // 12.345678f is written as its shortest text, not as the serializer's "12.3456783"; the
    // rest of the layout must match.
    std::string expected = ReadBytes(Fixture("played-level7.s"));
    const std::string longForm = "12.3456783";
    // Both spellings read back as the same float, so only the text differs. If the fixture lost
    // the long form, find would return npos and replace would throw, failing the test instead of
    // comparing the wrong text.
    expected.replace(expected.find(longForm), longForm.size(), "12.345678");
    EXPECT_EQ(PlayedLevel7().ToXml(), expected);
}

TEST(SaveContainerFormat, FixturesLoadWithTheirValues) {
    struct Case {
        const char* file;
        SaveContainer expected;
    };
    // The level-7 fixture holds the serializer's longer 12.3456783 and still has to equal a record
    // built from 12.345678f, so files with either spelling load to the same value.
    const Case cases[] = {
        {"fresh-1.0.s", FreshRecord()},
        {"played-level7.s", PlayedLevel7()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        std::optional<SaveContainer> loaded = SaveContainer::Load(Fixture(c.file), &error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(*loaded, c.expected);
    }
}

TEST(SaveContainerFormat, WriteThenReadGivesBackEveryField) {
    struct Case {
        const char* name;
        SaveContainer record;
        const char* textInFile;  // must appear in the document, or null
    };
    // Each case starts from a new FreshRecord and changes only what its name says, so a failure
    // points to that one field.
    auto with = [](auto change) {
        SaveContainer c = FreshRecord();
        change(c);
        return c;
    };
    // Floats are written as the shortest text that reads back to the same value: 0.1f gives 0.1,
    // its next larger neighbour needs 0.10000001, and the smallest positive float gives 1e-45.
    // Infinity uses the XML spelling INF. The cases whose text is null are checked by the round
    // trip alone.
    const Case cases[] = {
        {"every field off its default", with([](SaveContainer& c) {
             c.appVersion = "2.3.1";
             c.noads = true;
             c.isGdprAccepted = false;
             c.listenToGdprEvent = false;
             c.isFirstLaunch = false;
             c.settings = {false, false};
             // Filled by position: high score, coins, level, duration. The coins value does not
             // fit in 32 bits, and 71.25 is exact in binary.
             c.progression = {-42, 987654321012LL, 31, 71.25f};
         }),
         "<highScore>-42</highScore>"},
        {"coins beyond 32 bits",
         with([](SaveContainer& c) { c.progression.coins = std::numeric_limits<int64_t>::max(); }),
         "<coins>9223372036854775807</coins>"},
        {"lowest coins",
         with([](SaveContainer& c) { c.progression.coins = std::numeric_limits<int64_t>::min(); }),
         "<coins>-9223372036854775808</coins>"},
        {"int extremes", with([](SaveContainer& c) {
             c.progression.highScore = std::numeric_limits<int32_t>::min();
             c.progression.level = std::numeric_limits<int32_t>::max();
         }),
         "<level>2147483647</level>"},
        {"float shortest text", with([](SaveContainer& c) { c.progression.levelDuration = 0.1f; }),
         "<levelDuration>0.1</levelDuration>"},
        {"float next to 0.1",
         with([](SaveContainer& c) { c.progression.levelDuration = std::nextafter(0.1f, 1.0f); }),
         "<levelDuration>0.10000001</levelDuration>"},
        {"tiny float", with([](SaveContainer& c) { c.progression.levelDuration = FLT_TRUE_MIN; }),
         "1e-45"},
        {"largest float", with([](SaveContainer& c) { c.progression.levelDuration = FLT_MAX; }),
         nullptr},
        {"infinite float", with([](SaveContainer& c) { c.progression.levelDuration = INFINITY; }),
         "<levelDuration>INF</levelDuration>"},
        {"markup characters in the version", with([](SaveContainer& c) { c.appVersion = "<&>"; }),
         "<appVersion>&lt;&amp;&gt;</appVersion>"},
        {"quotes and non-ASCII in the version",
         with([](SaveContainer& c) { c.appVersion = "1.0 \"β\" 'x'"; }), nullptr},
        {"version of spaces only", with([](SaveContainer& c) { c.appVersion = "  "; }),
         "<appVersion>  </appVersion>"},
        {"empty version", with([](SaveContainer& c) { c.appVersion = ""; }), "<appVersion />"},
        {"absent version", with([](SaveContainer& c) { c.appVersion.reset(); }), nullptr},
        // The one optional setting goes in last in its group, and only while on.
        {"reduce motion on", with([](SaveContainer& c) { c.settings.isReduceMotionOn = true; }),
         "<isSoundsOn>true</isSoundsOn>\n    <isReduceMotionOn>true</isReduceMotionOn>\n  "
         "</settings>"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases save to the same path, so every save after the first also replaces an existing
        // file.
        ASSERT_TRUE(c.record.Save(dir / "Save.s"));
        const std::string text = ReadBytes(dir / "Save.s");
        if (c.textInFile) {
            EXPECT_NE(text.find(c.textInFile), std::string::npos) << text;
        }
        // An absent version and an empty one are different states. Absent writes no element, empty
        // writes <appVersion />, and the comparison below requires that difference to survive
        // loading.
        if (!c.record.appVersion) {
            EXPECT_EQ(text.find("appVersion"), std::string::npos);
        }
        // While the setting is off, its element is left out completely, so the document keeps the
        // layout of the fixtures. Loading then has to take the missing element as off.
        if (!c.record.settings.isReduceMotionOn) {
            EXPECT_EQ(text.find("isReduceMotionOn"), std::string::npos);
        }
        std::string error;
        std::optional<SaveContainer> back = SaveContainer::Load(dir / "Save.s", &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, c.record);
    }
}

// The fixture's header and root element, around `body`.
std::string Document(const std::string& body) {
    // The text ends directly on the closing tag without a line break. The "unclosed root" case
    // relies on this when it cuts one character to lose the final '>'.
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<SaveContainer xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" +
           body + "</SaveContainer>";
}

// The level-7 fixture with one value replaced.
std::string Level7With(const std::string& from, const std::string& to) {
    std::string s = ReadBytes(Fixture("played-level7.s"));
    size_t at = s.find(from);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a string. When the text is not found, the failure is recorded and the fixture comes
    // back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(SaveContainerFormat, MissingElementsKeepTheirDefaults) {
    struct Case {
        const char* name;
        std::string document;
        SaveContainer expected;
    };
    // The first document spells out a version, isFirstLaunch and isSoundsOn and nothing else.
    // Comparing it with the level-7 record, progression reset, shows that every other field falls
    // back to its default.
    SaveContainer noProgression = PlayedLevel7();
    noProgression.progression = {};
    SaveContainer empty;  // no appVersion element: the version stays absent
    // The matching document sets only these fields. Its unknown <extra> element must neither cause
    // an error nor disturb the fields after it.
    SaveContainer someFields = FreshRecord("9");
    someFields.noads = true;
    someFields.settings.isSoundsOn = false;
    someFields.progression.coins = 5;
    const Case cases[] = {
        {"no progression",
         Document("  <appVersion>1.0</appVersion>\n  <isFirstLaunch>false</isFirstLaunch>\n"
                  "  <settings><isSoundsOn>false</isSoundsOn></settings>\n"),
         noProgression},
        {"empty root", Document(""), empty},
        {"a few fields, unknown ones ignored, no BOM or declaration",
         "<SaveContainer><appVersion>9</appVersion><noads>true</noads><extra>x</extra>"
         "<settings><isSoundsOn>false</isSoundsOn></settings>"
         "<progression><coins>5</coins></progression></SaveContainer>",
         someFields},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<SaveContainer> loaded = SaveContainer::FromXml(c.document, &error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(*loaded, c.expected);
    }
}

TEST(SaveContainerFormat, ValuesAreReadAsTheSerializerReadsThem) {
    struct Case {
        const char* from;
        const char* to;
        // A plain function pointer is enough because the lambdas capture nothing; each checks only
        // the field its replacement touched.
        void (*check)(const SaveContainer&);
    };
    // Whitespace around a number and one leading plus are accepted, and 1 counts as true. In
    // floats the digits may be missing on one side of the point, so 5.e1 reads as 50. Text pieces
    // are joined across entities and CDATA: a&lt;b followed by a CDATA section with &c gives
    // a<b&c.
    const Case cases[] = {
        {"<level>7</level>", "<level> 8\n</level>",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.level, 8); }},
        {"<level>7</level>", "<level>+9</level>",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.level, 9); }},
        {"<noads>false</noads>", "<noads>1</noads>",
         [](const SaveContainer& c) { EXPECT_TRUE(c.noads); }},
        {"<isSoundsOn>false</isSoundsOn>", "<isSoundsOn>1</isSoundsOn>",
         [](const SaveContainer& c) { EXPECT_TRUE(c.settings.isSoundsOn); }},
        {"12.3456783", "1E+3",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.levelDuration, 1000.0f); }},
        // A number may end on its decimal point or start with it.
        {"12.3456783", "5.",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.levelDuration, 5.0f); }},
        {"12.3456783", "+5.",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.levelDuration, 5.0f); }},
        {"12.3456783", "-5.",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.levelDuration, -5.0f); }},
        {"12.3456783", ".5",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.levelDuration, 0.5f); }},
        {"12.3456783", "5.e1",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.levelDuration, 50.0f); }},
        {"<coins>12345678901</coins>", "<coins>+0</coins>",
         [](const SaveContainer& c) { EXPECT_EQ(c.progression.coins, 0); }},
        {"<appVersion>1.0</appVersion>", "<appVersion>a&lt;b<![CDATA[&c]]></appVersion>",
         [](const SaveContainer& c) { EXPECT_EQ(c.appVersion, "a<b&c"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string error;
        std::optional<SaveContainer> loaded =
            SaveContainer::FromXml(Level7With(c.from, c.to), &error);
        ASSERT_TRUE(loaded) << error;
        c.check(*loaded);
    }
}

std::string RandomBytes(unsigned seed, size_t n) {
    // The standard fixes the output of mt19937 for a given seed, so the bytes are the same on
    // every run and platform. A distribution object would not promise that.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& ch : s) ch = static_cast<char>(rng() & 0xFF);
    return s;
}

TEST(SaveContainerFormat, DamagedDocumentsAreRefusedWithTheCause) {
    struct Case {
        const char* name;
        std::string document;
        // An empty string is found in any text, so a case with an empty cause accepts any message;
        // the separate check that the error is not empty still applies to it.
        const char* cause;  // part of the error text
    };
    // Number cases sit just past the limits: 2147483648 is one more than a 32-bit level can hold,
    // and 1e39 is above the largest float, about 3.4e38. Boolean words are case-sensitive, so
    // False is refused although false is valid. Infinity is accepted only as INF, not as inf.
    const Case cases[] = {
        {"empty", "", "not a complete XML document"},
        {"byte-order mark only", "\xEF\xBB\xBF", "not a complete XML document"},
        {"spaces", std::string(40, ' '), "not a complete XML document"},
        {"random bytes", RandomBytes(20240601, 616), "not a complete XML document"},
        {"random bytes after the header", Document(RandomBytes(7, 64)), ""},
        {"wrong root", "<?xml version=\"1.0\"?><Settings><level>3</level></Settings>",
         "root element is 'Settings'"},
        {"two roots", "<SaveContainer /><SaveContainer />", "more than one top-level element"},
        {"unclosed root", Document("").substr(0, Document("").size() - 1), "not a complete"},
        {"non-numeric level", Level7With("<level>7</level>", "<level>seven</level>"),
         "progression/level: 'seven'"},
        {"level beyond 32 bits", Level7With("<level>7</level>", "<level>2147483648</level>"),
         "progression/level"},
        {"fractional coins", Level7With("12345678901", "1.5"), "progression/coins"},
        {"empty coins", Level7With("<coins>12345678901</coins>", "<coins />"), "progression/coins"},
        {"number with junk", Level7With("<level>7</level>", "<level>7x</level>"),
         "progression/level"},
        {"word for a boolean", Level7With("<noads>false</noads>", "<noads>no</noads>"),
         "noads: 'no'"},
        {"capitalised boolean", Level7With("<isSoundsOn>false", "<isSoundsOn>False"),
         "settings/isSoundsOn"},
        {"non-numeric duration", Level7With("12.3456783", "abc"), "progression/levelDuration"},
        {"C spelling of infinity", Level7With("12.3456783", "inf"), "progression/levelDuration"},
        {"duration out of float range", Level7With("12.3456783", "1e39"),
         "progression/levelDuration"},
        // One sign at most, directly before the digits.
        {"plus then minus", Level7With("<level>7</level>", "<level>+-5</level>"),
         "progression/level: '+-5'"},
        {"two pluses", Level7With("<level>7</level>", "<level>++5</level>"), "progression/level"},
        {"minus then plus", Level7With("<level>7</level>", "<level>-+5</level>"),
         "progression/level"},
        {"sign alone", Level7With("<coins>12345678901</coins>", "<coins>+</coins>"),
         "progression/coins"},
        {"minus alone", Level7With("<coins>12345678901</coins>", "<coins>-</coins>"),
         "progression/coins"},
        {"space after the sign", Level7With("<coins>12345678901</coins>", "<coins>+ 5</coins>"),
         "progression/coins"},
        {"plus then minus in a float", Level7With("12.3456783", "+-5"),
         "progression/levelDuration"},
        {"two pluses in a float", Level7With("12.3456783", "++5."), "progression/levelDuration"},
        {"point alone", Level7With("12.3456783", "."), "progression/levelDuration"},
        {"plus and point alone", Level7With("12.3456783", "+."), "progression/levelDuration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // One bad value refuses the whole document; no partly filled record comes back that a
        // caller could take for a real save.
        EXPECT_FALSE(SaveContainer::FromXml(c.document, &error));
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SaveContainerFormat, EveryTruncationOfADocumentIsRefused) {
    // The root closes at the last byte, so every shorter prefix is incomplete.
    const std::string full = ReadBytes(Fixture("played-level7.s"));
    // Runs from the empty prefix up to the document without its last byte. The complete text is
    // left out here and loaded after the loop.
    for (size_t n = 0; n < full.size(); ++n) {
        std::string error;
        EXPECT_FALSE(SaveContainer::FromXml(full.substr(0, n), &error)) << "kept " << n;
        // One failing length tends to mean many, so the loop stops at the first and the output
        // stays readable.
        if (HasFailure()) break;
    }
    // Shows that the refusals above come from the cut and not from the document itself. A failed
    // load gives an empty optional, which compares unequal to the record.
    EXPECT_EQ(SaveContainer::FromXml(full), PlayedLevel7());
}

TEST(SaveContainerFile, UnreadablePathsAreRefusedWithTheCause) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    // 1048577 bytes, one more than 1 MiB. The content is only spaces, but the size has to be
    // reported rather than the missing XML, so the limit is checked before parsing.
    WriteBytes(dir / "big", std::string((1 << 20) + 1, ' '));
    struct Case {
        std::string path;
        const char* cause;
    };
    // Each path fails for a different reason and must name its own: the system's text for a
    // missing file, a check of the file type for the folder, and the size limit for the big file.
    const Case cases[] = {
        {dir / "missing", "No such file or directory"},
        {dir / "folder", "not a regular file"},
        {dir / "big", "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(SaveContainer::Load(c.path, &error));
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
}

TEST(SaveContainerFile, SizeLimitReadsAFileOfExactlyTheLimit) {
    // A whole document padded with spaces after its root to the byte count wanted.
    const std::string doc = ReadBytes(Fixture("played-level7.s"));
    struct Case {
        std::size_t size;
        bool loads;
    };
    // One byte below, exactly at and one byte above the limit, so an off-by-one in the comparison
    // changes one of the three results.
    const Case cases[] = {
        {SaveContainer::maxFileBytes - 1, true},
        {SaveContainer::maxFileBytes, true},
        {SaveContainer::maxFileBytes + 1, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Spaces after the root are legal XML, so the padding changes only the size and a refusal
        // can be due only to the limit. The subtraction is unsigned and needs a fixture smaller
        // than the limit.
        WriteBytes(dir / "Save.s", doc + std::string(c.size - doc.size(), ' '));
        // Confirms the size on disk first, since the case means nothing if the file missed the
        // limit by a byte.
        ASSERT_EQ(fs::file_size(dir / "Save.s"), c.size);
        std::string error;
        std::optional<SaveContainer> loaded = SaveContainer::Load(dir / "Save.s", &error);
        EXPECT_EQ(loaded.has_value(), c.loads) << error;
        if (c.loads) {
            EXPECT_EQ(loaded, PlayedLevel7());
        } else {
            EXPECT_NE(error.find("too large"), std::string::npos) << error;
        }
    }
}

// However the replace fails, the old file is whole and no temporary file is left behind to
// fill the folder or be mistaken for a save.
TEST(SaveContainerFile, FailedReplaceLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        // Called after a good save exists, so the obstacle meets the situation in which a player's
        // earlier progress could be lost.
        std::function<void(const TempDir&)> obstruct;
        const char* cause;
    };
    // On Linux every write to /dev/full fails as if the disk had no space, so the link breaks the
    // writing of the temporary file. The folder breaks the later step instead: the temporary file
    // is written, but a file cannot replace a folder. Between them they cover failure before and
    // during the replacement.
    const Case cases[] = {
        {"the disk is full",
         [](const TempDir& d) { fs::create_symlink("/dev/full", d / "Save.s.tmp"); },
         "No space left on device"},
        {"a folder with files is in the save's place",
         [](const TempDir& d) {
             fs::remove(d / "Save.s");
             fs::create_directory(d / "Save.s");
             WriteBytes(d / "Save.s/inside", "x");
         },
         "cannot replace the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(PlayedLevel7().Save(dir / "Save.s"));
        c.obstruct(dir);
        // Taken after the obstacle is in place, because in the second case Save.s is now a folder
        // and has no bytes to compare.
        const bool wasFile = fs::is_regular_file(dir / "Save.s");
        const std::string before = wasFile ? ReadBytes(dir / "Save.s") : "";
        Engine::LogCapture log;
        EXPECT_FALSE(FreshRecord().Save(dir / "Save.s"));
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.cause));
        std::error_code ec;
        // symlink_status looks at the link itself and not at its target. In the disk-full case the
        // temporary name is a link to a device, and the link has to be gone, while the device
        // naturally remains.
        EXPECT_EQ(fs::symlink_status(dir / "Save.s.tmp", ec).type(), fs::file_type::not_found);
        if (wasFile) {
            EXPECT_EQ(ReadBytes(dir / "Save.s"), before);
        } else {
            // The folder in the save's place has to keep its contents: a failed save must not
            // clear the way by deleting what it finds there.
            EXPECT_TRUE(fs::exists(dir / "Save.s/inside"));
        }
    }
}

TEST(SaveContainerFile, FailedWriteKeepsTheOldFileAndLogsThePathAndCause) {
    TempDir dir;
    const std::string path = dir / "Save.s";
    ASSERT_TRUE(PlayedLevel7().Save(path));
    const std::string before = ReadBytes(path);
    // Opening a folder for writing fails, so the save stops before any byte is written. Since the
    // target is touched only after the temporary file is complete, the old save stays as it was.
    fs::create_directory(dir / "Save.s.tmp");  // the temporary file cannot be created

    Engine::LogCapture log;
    EXPECT_FALSE(FreshRecord().Save(path));
    EXPECT_EQ(ReadBytes(path), before);
    // One failed save gives one error line, and that line has to carry both the path and the
    // system's reason, so that the log alone is enough to find the cause.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, path));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Is a directory"));
}

}  // namespace
