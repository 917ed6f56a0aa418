/*
 * Checks how catalogue JSON turns into sprite definitions, first by handing literal text to Parse
 * and then by calling Load, which reads through the loader set in Resources. A rejected entry
 * leaves no definition behind, only a log line, so the tests read the captured log together with
 * the result. The later tests give the catalogue from the assets directory to both
 * SpriteDefinitions and SpriteCatalogue and compare the two by name, order and size. The loader or
 * asset must be in place before Load runs, and a LogCapture must exist before the call it watches.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BuildPaths.h"
#include "RuntimeFixture.h"
#include "engine/util/LogCapture.h"
#include "engine/ui/SpriteCatalogue.h"
#include "platform/sdl/SpriteDefinitions.h"

using namespace engine;

namespace {

// A file that cannot be opened is not reported here: the stream copy adds nothing and the result
// is an empty string, so a wrong path shows up only in the callers' checks.
std::string ShippedCatalogue() {
    std::ifstream in(std::string(ASSETS_DIR) + "/Sprites/Catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SpriteDefinitionsTest, ReadsShapesEmojiAndBoth) {
    LogCapture log;
    SpriteDefinitions c = SpriteDefinitions::Parse(R"({"sprites": [
        {"name": "Panel", "shape": "roundedRect", "color": "#F6E7C880", "radius": 20, "border": 24, "size": [128, 96]},
        {"name": "Tea", "emoji": "🍵", "size": [64, 64]},
        {"name": "Tip", "shape": "circle", "color": [1, 0.5, 0], "emoji": "💰", "emojiScale": 0.7, "size": [100, 100]}
    ]})", "fixture");
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_EQ(c.size(), 3u);
    const SpriteDefinition* panel = c.Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shape, SpriteShape::RoundedRect);
    EXPECT_EQ(panel->width, 128);
    EXPECT_EQ(panel->height, 96);
    EXPECT_FLOAT_EQ(panel->radius, 20.0f);
    EXPECT_EQ(panel->border, 24);
    // The fourth pair of hex digits is alpha: 80 hex is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(panel->color.a, 128 / 255.0f, 1e-6f);
    const SpriteDefinition* tea = c.Find("Tea");
    ASSERT_NE(tea, nullptr);
    EXPECT_EQ(tea->shape, SpriteShape::None);
    EXPECT_EQ(tea->emoji, "🍵");
    EXPECT_EQ(tea->width, 64);
    EXPECT_EQ(tea->height, 64);
    const SpriteDefinition* tip = c.Find("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->shape, SpriteShape::Circle);
    EXPECT_EQ(tip->emoji, "💰");
    EXPECT_FLOAT_EQ(tip->emojiScale, 0.7f);
    // A colour given as an array already holds fractions: 0.5 stays 0.5 and is not divided by 255
    // as the hex pairs are.
    EXPECT_FLOAT_EQ(tip->color.g, 0.5f);
    EXPECT_EQ(c.Find("Coffee"), nullptr);
}

TEST(SpriteDefinitionsTest, BadEntriesAreLoggedAndSkippedAndTheRestKept) {
    struct Bad {
        const char* entry;
        const char* why;
    };
    // Each row pairs one faulty entry with words its log line must contain. A size has to be a
    // pair, and both 0 and 4096 fall outside the accepted range, so those rows share the reason
    // "no size".
    const Bad bad[] = {
        {R"("just a text")", "not an object"},
        {R"({"shape": "rect", "size": [8, 8]})", "no name"},
        {R"({"name": "NoSize", "shape": "rect"})", "no size"},
        {R"({"name": "Zero", "shape": "rect", "size": [0, 8]})", "no size"},
        {R"({"name": "Huge", "shape": "rect", "size": [4096, 8]})", "no size"},
        {R"({"name": "Square", "shape": "rect", "size": 8})", "no size"},
        {R"({"name": "Hexagon", "shape": "hexagon", "size": [8, 8]})", "unknown shape"},
        {R"({"name": "Nothing", "size": [8, 8]})", "neither a shape nor an emoji"},
        {R"({"name": "BadColour", "shape": "rect", "color": "red", "size": [8, 8]})", "\"color\""},
        {R"({"name": "BadRadius", "shape": "roundedRect", "radius": -3, "size": [8, 8]})", "\"radius\""},
        {R"({"name": "BadBorder", "shape": "rect", "border": 4, "size": [8, 8]})", "\"border\""},
        {R"({"name": "Good", "shape": "ring", "size": [8, 8]})", "a second sprite named"},
    };
    // The rect named Good comes before the rows, so the ring in the last row is the duplicate;
    // AlsoGood after them shows that reading goes on past rejected entries.
    std::string text = R"({"sprites": [{"name": "Good", "shape": "rect", "size": [8, 8]})";
    for (const Bad& b : bad) text += std::string(", ") + b.entry;
    text += R"(, {"name": "AlsoGood", "emoji": "🔥", "size": [8, 8]}]})";

    LogCapture log;
    SpriteDefinitions c = SpriteDefinitions::Parse(text, "fixture");
    EXPECT_EQ(c.size(), 2u);
    ASSERT_NE(c.Find("Good"), nullptr);
    EXPECT_EQ(c.Find("Good")->shape, SpriteShape::Rect) << "the first of two equal names stays";
    EXPECT_NE(c.Find("AlsoGood"), nullptr);
    // Twelve rows must give exactly twelve errors. The count matters because four rows expect "no
    // size", and a single such line would satisfy the search below for all four.
    EXPECT_EQ(log.ErrorCount(), int(std::size(bad)));
    for (const Bad& b : bad) {
        bool found = false;
        // rfind at position 0 tests for a prefix, so the reason counts only in a line about an
        // entry of this source.
        for (const auto& e : log.Entries())
            found = found || (e.line.rfind("SpriteDefinitions: fixture entry", 0) == 0 &&
                              e.line.find(b.why) != std::string::npos);
        EXPECT_TRUE(found) << b.entry;
    }
}

TEST(SpriteDefinitionsTest, ReadsSpritesKeyedByName) {
    LogCapture log;
    SpriteDefinitions c = SpriteDefinitions::Parse(
        R"({"sprites": {"Fire": {"emoji": "🔥", "size": [32, 48]}, "Bad": {"size": [8, 8]}}})", "keyed");
    ASSERT_EQ(c.size(), 1u);
    ASSERT_NE(c.Find("Fire"), nullptr);
    EXPECT_EQ(c.Find("Fire")->height, 48);
    // Entries count from 0 in the order of the text. Sorted keys would put Bad ahead of Fire and
    // make it entry 0.
    EXPECT_TRUE(log.Contains("SpriteDefinitions: keyed entry 1 (\"Bad\") skipped: neither a shape nor an emoji"));
}

TEST(SpriteDefinitionsTest, UnreadableOrMissingCatalogueIsEmptyAndLogged) {
    for (const char* text : {"not json", "[1, 2]", R"({"sprites": 3})"}) {
        LogCapture log;
        EXPECT_EQ(SpriteDefinitions::Parse(text, "broken").size(), 0u) << text;
        EXPECT_TRUE(log.Contains("SpriteDefinitions: broken is not a catalogue")) << text;
    }
}

class ShippedCatalogueTest : public RuntimeFixture {};

// The catalogue's text, counting how often each path is read.
class CountingLoader : public ResourceLoader {
public:
    explicit CountingLoader(std::string catalogue) { texts.Add(SpriteDefinitions::kPath, std::move(catalogue)); }
    std::optional<std::string> ReadText(const std::string& path) const override {
        // Counted before the lookup, so a read that finds nothing counts too.
        ++reads[path];
        return texts.ReadText(path);
    }
    mutable std::map<std::string, int> reads;

private:
    MemoryResourceLoader texts;
};

TEST_F(ShippedCatalogueTest, TheInterfaceAndTheRendererShareOneReadOfTheFile) {
    auto loader = std::make_shared<CountingLoader>(ShippedCatalogue());
    Resources::SetLoader(loader);
    const SpriteDefinitions drawing = SpriteDefinitions::Load();
    // Load has already read the file, so the count of 1 below means Main reused that read.
    const SpriteCatalogue* names = SpriteCatalogue::Main();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(loader->reads[SpriteDefinitions::kPath], 1);
    ASSERT_EQ(drawing.size(), names->Names().size());
    // The renderer keeps the file's order; the interface's entries are the document's own.
    const nlohmann::ordered_json& list = names->Document()["sprites"];
    ASSERT_EQ(list.size(), drawing.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string name = list[i]["name"].get<std::string>();
        EXPECT_EQ(drawing.Sprites()[i].name, name);
        // Compares addresses: an equal copy of the entry would fail.
        EXPECT_EQ(names->Entry(name), &list[i]) << name;
    }
}

TEST_F(ShippedCatalogueTest, AnUnreadableCatalogueLoadedThroughResourcesIsEmptyAndLogged) {
    for (const char* text : {"not json", "[1, 2]", R"({"sprites": 3})"}) {
        Resources::SetLoader(std::make_shared<CountingLoader>(text));
        LogCapture log;
        EXPECT_EQ(SpriteDefinitions::Load().size(), 0u) << text;
        EXPECT_TRUE(log.Contains("SpriteDefinitions: Sprites/Catalogue is not a catalogue")) << text;
    }
}

TEST_F(ShippedCatalogueTest, LoadsThroughResourcesWithTheBaseSet) {
    Assets().Add(SpriteDefinitions::kPath, ShippedCatalogue());
    LogCapture log;
    SpriteDefinitions c = SpriteDefinitions::Load();
    const SpriteCatalogue* names = SpriteCatalogue::Main();  // the interface's view of the same file
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().line;
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->Names().size(), c.size()) << "every entry is drawable";
    for (const SpriteDefinition& d : c.Sprites()) {
        const Sprite* sprite = names->Find(d.name);
        ASSERT_NE(sprite, nullptr) << d.name;
        EXPECT_EQ(sprite->width, d.width) << d.name;
        EXPECT_EQ(sprite->height, d.height) << d.name;
    }
    // Names that must stay in the catalogue; renaming or removing one in the JSON fails here.
    for (const char* name :
         {"Panel", "Button", "BarBackground", "BarFill", "Circle", "StarFilled", "StarEmpty", "Coin", "Diamond", "Lock",
          "Heart", "Clock", "Arrow", "Tea", "Coffee", "Simit", "Bread", "Kebab", "Meat", "Fries", "Soup", "Salad", "Egg",
          "Cheese", "Tomato", "Onion", "Pepper", "Plate", "Bowl", "Cup", "Garbage", "Knife", "Fire", "Pot",
          "CustomerWoman", "CustomerMan", "CustomerGrandmother", "CustomerGrandfather", "CustomerPerson",
          "CustomerGirl", "CustomerBoy", "CustomerBeard", "CustomerRedHair", "Tip", "Star", "TipBubble"})
        EXPECT_NE(c.Find(name), nullptr) << name;

    LogCapture missing;
    // A path with no text is logged as missing, unlike a text that is present but not a catalogue;
    // both give an empty set.
    EXPECT_EQ(SpriteDefinitions::Load("Sprites/Nowhere").size(), 0u);
    EXPECT_TRUE(missing.Contains("SpriteDefinitions: \"Sprites/Nowhere\" is missing"));
}

}  // namespace
