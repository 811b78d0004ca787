// ContentReader: every file that cannot be a content document (missing, a folder, a pipe)
// gives a reason instead of an exception or a wait, documents nested past the cap are refused
// before anything walks them, and previews of values stay short whatever they hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ContentReader.h"

namespace {

namespace fs = std::filesystem;
using Engine::ContentReader;
using nlohmann::json;

class ContentReaderTest : public ::testing::Test {
protected:
    ContentReaderTest() {
        dir_ = fs::temp_directory_path() /
               ("brisk-content-reader-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ContentReaderTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& leaf) const { return (dir_ / leaf).string(); }
    std::string Write(const std::string& leaf, const std::string& text) const {
        std::ofstream(Path(leaf), std::ios::binary) << text;
        return Path(leaf);
    }

    fs::path dir_;
};

std::string Nested(int depth, const std::string& inner = "1") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += i % 2 ? "{\"k\":" : "[";
    s += inner;
    for (int i = depth - 1; i >= 0; --i) s += i % 2 ? "}" : "]";
    return s;
}

TEST_F(ContentReaderTest, OnlyARegularFileIsRead) {
    const std::string file = Write("a.json", "{\"x\": 1}");
    fs::create_directories(Path("folder.json"));
    ASSERT_EQ(::mkfifo(Path("pipe.json").c_str(), 0600), 0);
    struct Case {
        std::string path;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {file, true, ""},
        {Path("missing.json"), false, "cannot read the file"},
        {Path("folder.json"), false, "is a folder, not a file"},
        // Opening a pipe with no writer would wait forever.
        {Path("pipe.json"), false, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text = "stale", why;
        EXPECT_EQ(ContentReader::ReadText(c.path, text, why), c.ok);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(text, c.ok ? "{\"x\": 1}" : "");
        why.clear();
        const auto doc = ContentReader::ReadJson(c.path, why);
        EXPECT_EQ(doc.has_value(), c.ok);
        EXPECT_EQ(why, c.why);
    }
}

TEST_F(ContentReaderTest, NestingIsCappedBeforeAnythingWalksTheDocument) {
    struct Case {
        int depth;
        bool ok;
    };
    const Case cases[] = {{1, true},
                          {ContentReader::kMaxDepth, true},
                          {ContentReader::kMaxDepth + 1, false},
                          // Deep enough to overflow the stack of a recursive dump or copy.
                          {20000, false},
                          {1000000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        std::string why;
        const auto doc = ContentReader::ParseJson(Nested(c.depth), why);
        ASSERT_EQ(doc.has_value(), c.ok) << why;
        if (c.ok) {
            EXPECT_EQ(doc->dump().size(), Nested(c.depth).size());
        } else {
            EXPECT_EQ(why,
                      "nested deeper than " + std::to_string(ContentReader::kMaxDepth) + " levels");
        }
    }
    // The cap also holds for a deep value inside an ordinary document, comments allowed.
    std::string why;
    EXPECT_FALSE(ContentReader::ParseJson("// level\n{\"zones\": " + Nested(5000) + "}", why));
    EXPECT_NE(why.find("nested deeper"), std::string::npos);
}

TEST_F(ContentReaderTest, BadTextIsAReasonNeverAnException) {
    const char* cases[] = {
        "{\"x\": ",
        "1e400",  // beyond a double: the parser's range error, not a syntax error
        "[-1e400]", "", "{\"x\": 1} trailing",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string why;
        std::optional<json> doc;
        EXPECT_NO_THROW(doc = ContentReader::ParseJson(text, why));
        EXPECT_FALSE(doc);
        EXPECT_EQ(why.rfind("not valid JSON: ", 0), 0u) << why;
    }
    // A long text where the parser stops is not copied whole into the reason.
    std::string why;
    EXPECT_FALSE(ContentReader::ParseJson("\"" + std::string(100000, 'a'), why));
    EXPECT_LT(why.size(), 300u);
}

TEST_F(ContentReaderTest, PreviewsAreShortAndValid) {
    json big = json::array();
    for (int i = 0; i < 100000; ++i) big.push_back(i);
    json deep = json::parse(Nested(ContentReader::kMaxDepth));
    json wide = json::object();
    for (int i = 0; i < 1000; ++i) wide["key" + std::to_string(i)] = std::string(100, 'x');
    struct Case {
        json value;
        std::string expected;  // whole, or the start before "..."
        bool cut;
    };
    const Case cases[] = {
        {json(3), "3", false},
        {json(2.5), "2.5", false},
        {json(true), "true", false},
        {json(nullptr), "null", false},
        {json("Spiral"), "\"Spiral\"", false},
        {json::parse(R"({"a": [1, 2], "b": "c"})"), R"({"a": [1, 2], "b": "c"})", false},
        {big, "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,", true},
        {deep, "[{\"k\": [{\"k\": [{\"k\": [{\"k\": [{\"k\": [{\"k\": [{\"k\": [{\"k\": [{", true},
        {wide, "{\"key0\": \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true},
        {json(std::string(1000, 'y')), "\"" + std::string(59, 'y'), true},
    };
    for (const Case& c : cases) {
        const std::string shown = ContentReader::Preview(c.value);
        SCOPED_TRACE(shown);
        if (!c.cut) {
            EXPECT_EQ(shown, c.expected);
            continue;
        }
        EXPECT_LE(shown.size(), 63u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        EXPECT_EQ(shown.rfind(c.expected.substr(0, 40), 0), 0u);
    }
    // A cut never splits a character of several bytes.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";  // é
    const std::string shown = ContentReader::Preview(json(accents), 10);
    EXPECT_EQ(shown, "\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9...");
}

}  // namespace
