/*
 * Pins the XML text that StringSerializer writes for the saved records, and what it accepts when
 * reading. The golden tests compare whole texts, including indentation and element order, because
 * stored saves have this form. Reading is looser: element order, unknown elements and missing
 * elements are tolerated, while a value that cannot be parsed makes the entire record unreadable.
 * Records come back as a pointer that is null on failure, whereas a plain int comes back as a
 * value, with 0 on failure. The fixture moves the clock before a record is built, which gives the
 * start date its fraction.
 */
#include <gtest/gtest.h>

#include "data/AchievementContainer.h"
#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/ProgressInfo.h"
#include "data/SerializableDictionary.h"
#include "data/StringSerializer.h"
#include "data/UpgradeInfo.h"
#include "support/game/SavedStateFixture.h"

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
// Record roots carry these two attributes, in this order; the int and dictionary roots further
// down have none.
constexpr const char* kNamespaces =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// Wraps the expected body as a record's document. The body brings its own two-space indent and
// ends in a newline, while nothing follows the closing tag.
std::string Root(const std::string& name, const std::string& body) {
    // The parentheses make a std::string first; without them this would add two char pointers,
    // which does not compile.
    return kDeclaration + ("<" + name + kNamespaces + ">\n") + body + "</" + name + ">";
}

class StringSerializerTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        // A whole second would leave the fraction of appStartDate untested; this one shows up as
        // 20:30.5 in the golden text.
        clock->SetUtcTicks(NowUtcTicks() + 5'000'000);  // half a second in
    }

    ProgressInfo SampleProgress() {
        // The start date is not set here. It comes from the clock, so the fixture must have set
        // the time before this runs.
        ProgressInfo p(2);
        p.CompletedLevelCounts = {3, 0};
        p.TotalStarCounts = {7, 0};
        p.PlayCountForExp = 4;
        p.isPurchaser = true;
        return p;
    }
    MapInfo SampleMapInfo() {
        MapInfo m(25);
        m.CompletedLevelCount = 2;
        m.TotalStarCount = 5;
        // The index is the star count and the value the number of levels: 23 levels have none, one
        // has 2 and one has 3. That adds up to the 25 levels passed in, the 2 completed ones and
        // the 5 stars above.
        m.StarCountForLevels = {23, 0, 1, 1};
        m.TotalServedCustomers = 14;
        m.EarnedMoney = 830;
        m.SpentCoinsToSlotUpgrade = 300;
        m.SpentCoinsToItemUpgrade = 150;
        m.SpentDiamondsToSlotUpgrade = 1;
        m.SpentDiamondsToItemUpgrade = 2;
        m.UpgradedSlotCount = 1;
        m.UpgradedItemCount = 3;
        return m;
    }
};

// The empty referrer still gets an element, in the self-closing form with a space before the
// slash. The start date carries its offset and drops trailing zeros from the fraction.
TEST_F(StringSerializerTest, ProgressInfoGoldenText) {
    EXPECT_EQ(StringSerializer::SerializeObject(SampleProgress()),
              Root("ProgressInfo",
                   "  <CompletedLevelCounts>\n    <int>3</int>\n    <int>0</int>\n  </CompletedLevelCounts>\n"
                   "  <TotalStarCounts>\n    <int>7</int>\n    <int>0</int>\n  </TotalStarCounts>\n"
                   "  <appStartDate>2024-03-15T13:20:30.5+03:00</appStartDate>\n"
                   "  <PlayCountForExp>4</PlayCountForExp>\n"
                   "  <ReferrerID />\n"
                   "  <isPurchaser>true</isPurchaser>\n"));
}

TEST_F(StringSerializerTest, MapInfoGoldenText) {
    EXPECT_EQ(StringSerializer::SerializeObject(SampleMapInfo()),
              Root("MapInfo",
                   "  <CompletedLevelCount>2</CompletedLevelCount>\n"
                   "  <TotalStarCount>5</TotalStarCount>\n"
                   "  <StarCountForLevels>\n    <int>23</int>\n    <int>0</int>\n    <int>1</int>\n"
                   "    <int>1</int>\n  </StarCountForLevels>\n"
                   "  <TotalServedCustomers>14</TotalServedCustomers>\n"
                   "  <EarnedMoney>830</EarnedMoney>\n"
                   "  <SpentCoinsToSlotUpgrade>300</SpentCoinsToSlotUpgrade>\n"
                   "  <SpentCoinsToItemUpgrade>150</SpentCoinsToItemUpgrade>\n"
                   "  <SpentDiamondsToSlotUpgrade>1</SpentDiamondsToSlotUpgrade>\n"
                   "  <SpentDiamondsToItemUpgrade>2</SpentDiamondsToItemUpgrade>\n"
                   "  <UpgradedSlotCount>1</UpgradedSlotCount>\n"
                   "  <UpgradedItemCount>3</UpgradedItemCount>\n"));
}

// Here the play counts are saved along with the stars, unlike in the JSON form of the same record.
TEST_F(StringSerializerTest, LevelUnlockInfoGoldenText) {
    LevelUnlockInfo info(2);
    info.LevelStars = {3, 1};
    info.PlayCountForStar = {0, 2};
    EXPECT_EQ(StringSerializer::SerializeObject(info),
              Root("LevelUnlockInfo",
                   "  <LevelStars>\n    <int>3</int>\n    <int>1</int>\n  </LevelStars>\n"
                   "  <PlayCountForStar>\n    <int>0</int>\n    <int>2</int>\n  </PlayCountForStar>\n"));
}

// Each entry is an item with a key and a value, and each of those wraps its content in an element
// named after its type, such as string or int. Renaming a level of this nesting would break stored
// upgrades.
TEST_F(StringSerializerTest, UpgradeInfoGoldenTextKeepsInsertionOrder) {
    UpgradeInfo info;
    info.UpgradeValues.emplace();
    info.UpgradeValues->Add("Food_3", 2);
    info.UpgradeValues->Add("Fryer_1", 1);
    EXPECT_EQ(StringSerializer::SerializeObject(info),
              Root("UpgradeInfo",
                   "  <UpgradeValues>\n"
                   "    <item>\n      <key>\n        <string>Food_3</string>\n      </key>\n"
                   "      <value>\n        <int>2</int>\n      </value>\n    </item>\n"
                   "    <item>\n      <key>\n        <string>Fryer_1</string>\n      </key>\n"
                   "      <value>\n        <int>1</int>\n      </value>\n    </item>\n"
                   "  </UpgradeValues>\n"));
}

TEST_F(StringSerializerTest, UpgradeInfoEmptyAndAbsentDictionaries) {
    // Present but empty: the element is written, so reading can tell this from a record without a
    // dictionary.
    UpgradeInfo empty;
    empty.UpgradeValues.emplace();
    std::string text = StringSerializer::SerializeObject(empty);
    EXPECT_EQ(text, Root("UpgradeInfo", "  <UpgradeValues />\n"));
    auto back = StringSerializer::DeserializeObject<UpgradeInfo>(text);
    // Checks the record pointer and then the optional inside it, since the next line goes through
    // both.
    ASSERT_TRUE(back && back->UpgradeValues);
    EXPECT_EQ(back->UpgradeValues->Count(), 0u);

    // No dictionary writes no element; the root is then empty.
    std::string none = StringSerializer::SerializeObject(UpgradeInfo());
    EXPECT_EQ(none, std::string(kDeclaration) + "<UpgradeInfo" + kNamespaces + " />");
    auto noneBack = StringSerializer::DeserializeObject<UpgradeInfo>(none);
    ASSERT_TRUE(noneBack);
    EXPECT_FALSE(noneBack->UpgradeValues);
}

// The list sits in an element with the same name as the root, so the name appears twice, one
// inside the other. The status is written by name here, not by number.
TEST_F(StringSerializerTest, AchievementContainerGoldenText) {
    AchievementContainer c;
    Achievement a("serve_1");
    a.currentValue = 4;
    a.key = "serve_Food_0";
    a.status = Achievement::Status::ACCOMPLISHED;
    c.data.push_back(a);
    // No key is set on this one, so its key element is left out, while the zero count is still
    // written. The round trip below shows that the absent key stays absent.
    c.data.push_back(Achievement("empty"));
    std::string text = StringSerializer::SerializeObject(c);
    EXPECT_EQ(text, Root("AchievementContainer",
                         "  <AchievementContainer>\n"
                         "    <Achievement>\n      <id>serve_1</id>\n      <current>4</current>\n"
                         "      <key>serve_Food_0</key>\n      <status>ACCOMPLISHED</status>\n    </Achievement>\n"
                         "    <Achievement>\n      <id>empty</id>\n      <current>0</current>\n"
                         "      <status>UNACCOMPLISHED</status>\n    </Achievement>\n"
                         "  </AchievementContainer>\n"));
    auto back = StringSerializer::DeserializeObject<AchievementContainer>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);
}

TEST_F(StringSerializerTest, PlainIntIsItsOwnRoot) {
    // A plain value is its own root element, named after its type and without namespaces or a
    // closing newline.
    EXPECT_EQ(StringSerializer::SerializeObject(5), std::string(kDeclaration) + "<int>5</int>");
    EXPECT_EQ(StringSerializer::DeserializeObject<int>(StringSerializer::SerializeObject(-12)), -12);
}

TEST_F(StringSerializerTest, RecordsRoundTrip) {
    ProgressInfo progress = SampleProgress();
    // Holds characters that have a meaning in XML; unescaped, the "<" alone would make the text
    // unreadable.
    progress.ReferrerID = "a<b & \"c\"";
    auto p = StringSerializer::DeserializeObject<ProgressInfo>(StringSerializer::SerializeObject(progress));
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, progress);
    // The kind is checked apart from the record, since a local time must not come back as UTC or
    // unspecified.
    EXPECT_EQ(p->appStartDate.Kind(), engine::DateTimeKind::Local);

    MapInfo map = SampleMapInfo();
    auto m = StringSerializer::DeserializeObject<MapInfo>(StringSerializer::SerializeObject(map));
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, map);

    LevelUnlockInfo stars(40);
    // Sets one value inside the first list and one at the very end of the second, so a shifted or
    // shortened list would show.
    stars.LevelStars[3] = 2;
    stars.PlayCountForStar[39] = 9;
    auto s = StringSerializer::DeserializeObject<LevelUnlockInfo>(StringSerializer::SerializeObject(stars));
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, stars);

    UpgradeInfo upgrades;
    upgrades.UpgradeValues.emplace();
    upgrades.UpgradeValues->Add("Food_3", 2);
    upgrades.UpgradeValues->Add("Fryer_1", 1);
    upgrades.UpgradeValues->Add("LevelTime_2", 4);
    auto u = StringSerializer::DeserializeObject<UpgradeInfo>(StringSerializer::SerializeObject(upgrades));
    ASSERT_TRUE(u);
    EXPECT_EQ(*u, upgrades);
}

TEST_F(StringSerializerTest, DateTimeKindsRoundTrip) {
    for (engine::DateTime date : {engine::DateTime(2023, 12, 31, 23, 59, 59, engine::DateTimeKind::Utc),
                                  engine::DateTime(2023, 12, 31, 23, 59, 59, engine::DateTimeKind::Unspecified),
                                  engine::DateTime(2023, 12, 31, 23, 59, 59, engine::DateTimeKind::Local).AddTicks(1)}) {
        ProgressInfo p(1);
        p.appStartDate = date;
        auto back = StringSerializer::DeserializeObject<ProgressInfo>(StringSerializer::SerializeObject(p));
        ASSERT_TRUE(back);
        // Ticks and kind are compared separately, because the same ticks with another kind mean a
        // different moment.
        EXPECT_EQ(back->appStartDate.Ticks(), date.Ticks());
        EXPECT_EQ(back->appStartDate.Kind(), date.Kind());
    }
}

// Hand-written input: fields out of order, an unknown element with content, spaces around a number
// and a repeated field. The record must still be read.
TEST_F(StringSerializerTest, MissingElementsKeepDefaultsAndOrderDoesNotMatter) {
    std::string text = kDeclaration + std::string("<ProgressInfo>\n"
                                                  "  <isPurchaser>true</isPurchaser>\n"
                                                  "  <Unknown><int>1</int></Unknown>\n"
                                                  "  <PlayCountForExp> 6 </PlayCountForExp>\n"
                                                  "  <CompletedLevelCounts><int>1</int><int>2</int></CompletedLevelCounts>\n"
                                                  "  <PlayCountForExp>9</PlayCountForExp>\n"
                                                  "</ProgressInfo>");
    auto p = StringSerializer::DeserializeObject<ProgressInfo>(text);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isPurchaser);
    EXPECT_EQ(p->PlayCountForExp, 6);  // the first of a repeated element counts
    // The list from the text replaces the default one and is not appended to it.
    EXPECT_EQ(p->CompletedLevelCounts, (std::vector<int>{1, 2}));
    // Not in the text, so it keeps the default of 21 zeros, one for each map.
    EXPECT_EQ(p->TotalStarCounts, std::vector<int>(21, 0));
    EXPECT_EQ(p->ReferrerID, "");

    // A text without the XML declaration and the namespaces is read too.
    auto m = StringSerializer::DeserializeObject<MapInfo>("<MapInfo><EarnedMoney>7</EarnedMoney></MapInfo>");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->EarnedMoney, 7);
    // The default record has 40 levels, all of them counted at zero stars.
    EXPECT_EQ(m->StarCountForLevels, (std::vector<int>{40, 0, 0, 0}));
}

// One bad field is enough to lose the whole record: the reader does not fall back to that field's
// default, as it does when the element is missing. Callers must be ready for null.
TEST_F(StringSerializerTest, UnreadableTextsGiveTheDefault) {
    const std::string progress = StringSerializer::SerializeObject(SampleProgress());
    const char* bad[] = {
        "",
        "<int>5</int>",                                                         // another type
        "<MapInfo><EarnedMoney>7</EarnedMoney></MapInfo>",                      // another record
        "<ProgressInfo><PlayCountForExp>six</PlayCountForExp></ProgressInfo>",  // not a number
        "<ProgressInfo><isPurchaser>True</isPurchaser></ProgressInfo>",         // not an XML boolean
        "<ProgressInfo><appStartDate>yesterday</appStartDate></ProgressInfo>",
        "<ProgressInfo><PlayCountForExp>1</PlayCountForExp>",                   // cut off
        "not xml at all",
    };
    for (const char* text : bad) EXPECT_EQ(StringSerializer::DeserializeObject<ProgressInfo>(text), nullptr) << text;
    EXPECT_EQ(StringSerializer::DeserializeObject<int>(""), 0);
    // The text is a well-formed record, but its root is not an int, so the result is 0.
    EXPECT_EQ(StringSerializer::DeserializeObject<int>(progress), 0);
    // Larger than a 32-bit int can hold (2147483647), and it gives 0 rather than a wrapped or
    // clipped number. A caller cannot tell this 0 from a stored one.
    EXPECT_EQ(StringSerializer::DeserializeObject<int>("<int>99999999999</int>"), 0);
}

// Dictionaries are read more strictly than records. A repeated key, an item without a value, an
// element other than item, or a bad number makes the record around the dictionary null.
TEST_F(StringSerializerTest, DictionaryFaultsMakeTheRecordUnreadable) {
    auto item = [](const std::string& key, const std::string& value) {
        return "<item><key><string>" + key + "</string></key><value><int>" + value + "</int></value></item>";
    };
    const std::string repeated = "<UpgradeInfo><UpgradeValues>" + item("Food_3", "2") + item("Food_3", "4") +
                                 "</UpgradeValues></UpgradeInfo>";
    const std::string noValue =
        "<UpgradeInfo><UpgradeValues><item><key><string>A</string></key></item></UpgradeValues></UpgradeInfo>";
    // In a record an unknown element is skipped, but directly inside a dictionary it is an error.
    const std::string stranger = "<UpgradeInfo><UpgradeValues><entry/></UpgradeValues></UpgradeInfo>";
    const std::string badNumber = "<UpgradeInfo><UpgradeValues>" + item("A", "x") + "</UpgradeValues></UpgradeInfo>";
    for (const std::string& text : {repeated, noValue, stranger, badNumber})
        EXPECT_EQ(StringSerializer::DeserializeObject<UpgradeInfo>(text), nullptr) << text;
}

TEST_F(StringSerializerTest, DictionaryOnItsOwnIsNamedDictionary) {
    SerializableDictionary<std::string, std::string> values;
    // The value type is string, so "True" is kept as text and is not held to the lower-case rule
    // for booleans.
    values.Add("general_enabled", "True");
    std::string text = StringSerializer::SerializeObject(values);
    // Without a record around it, the dictionary becomes the root under a fixed name that does not
    // mention its key or value type. The reader must therefore be given the same types as the
    // writer.
    EXPECT_EQ(text, std::string(kDeclaration) +
                        "<dictionary>\n  <item>\n    <key>\n      <string>general_enabled</string>\n    </key>\n"
                        "    <value>\n      <string>True</string>\n    </value>\n  </item>\n</dictionary>");
    auto back = StringSerializer::DeserializeObject<SerializableDictionary<std::string, std::string>>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, values);
}

}  // namespace
