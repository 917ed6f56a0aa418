// The pieces that keep outside text out of database paths and tokens out of sight: keys and
// paths, gift keys, the desktop profiles' credential, the JSON tree's normal form, the rules'
// expressions and the choice of the cloud in the settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>

#include "accounts/CloudPath.h"
#include "accounts/DatabaseRules.h"
#include "accounts/DesktopAccounts.h"
#include "accounts/GiftKey.h"
#include "accounts/ICloudBackend.h"
#include "accounts/JsonTree.h"
#include "accounts/ProfileCredential.h"
#include "accounts/RuleExpression.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/resources/Resources.h"
#include "engine/util/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Json = JsonTree::Json;
using namespace std::string_literals;

// One key and the verdict expected for it. The key is a std::string, not a char pointer, so that a
// case can build its text, such as 769 letters in a row.
struct KeyCase {
    const char* name;
    std::string key;
    bool valid;
    // GoogleTest finds PrintTo through the argument's type and uses it in failure messages;
    // without it the struct would be shown as raw bytes.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class CloudKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The same verdict is demanded from the three ways in: the bare check, a path built from a list of
// keys, and a child added to an existing path. A key refused by one must not get through another.
TEST_P(CloudKeyTest, OnlyKeysTheDatabaseAcceptsMakeAPath) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(CloudPath::IsValidKey(c.key), c.valid);
    EXPECT_EQ(CloudPath::Of({"users", c.key}).has_value(), c.valid);
    auto users = CloudPath::Of({"users"});
    // An assertion rather than an expectation, because the next line dereferences the path.
    ASSERT_TRUE(users);
    EXPECT_EQ(users->Child(c.key).has_value(), c.valid);
}

// The length limit is held from both sides: 768 letters pass and 769 do not. In the Slash case
// "users/other" is offered as a single key and refused, although CloudPath::Parse would split such
// text into two keys. The lambda makes the case name part of the test name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, CloudKeyTest,
    ::testing::Values(KeyCase{"Uid", "3f9a2c07e1b44d7a9e0f", true}, KeyCase{"Unicode", "Ayşe", true},
                      KeyCase{"Dash", "1767225600-3f9a2c07", true}, KeyCase{"Empty", "", false},
                      KeyCase{"Dot", "a.b", false}, KeyCase{"Dollar", "$uid", false}, KeyCase{"Hash", "a#b", false},
                      KeyCase{"Brackets", "a[0]", false}, KeyCase{"Slash", "users/other", false},
                      KeyCase{"DotDot", "..", false}, KeyCase{"Newline", "a\nb", false},
                      KeyCase{"Delete", std::string("a\x7f"), false}, KeyCase{"TooLong", std::string(769, 'a'), false},
                      KeyCase{"Longest", std::string(768, 'a'), true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// One slash at either end is dropped, so "/users/abc/sum/" has three keys and depth 3. A doubled
// slash inside leaves an empty key between its neighbours, and then the whole text is refused, not
// just that key.
TEST(CloudPathTest, ParsesSlashedTextAndShowsBadKeysSafely) {
    auto path = CloudPath::Parse("/users/abc/sum/");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Text(), "users/abc/sum");
    EXPECT_EQ(path->Depth(), 3u);
    EXPECT_TRUE(CloudPath::Parse("")->IsRoot());
    EXPECT_FALSE(CloudPath::Parse("users//abc"));
    EXPECT_FALSE(CloudPath::Parse("users/../rules"));
    // A control character becomes a backslash, an x and two upper-case hex digits, so a newline
    // cannot break a line of output. Long text is cut: of 70 letters the first 64 stay, followed
    // by three dots.
    EXPECT_EQ(CloudPath::Printable("a\nb"), "a\\x0Ab");
    EXPECT_EQ(CloudPath::Printable(std::string(70, 'x')), std::string(64, 'x') + "...");
}

// A set drops duplicates, so 200 keys made for the same second remain 200 only if something
// besides the seconds tells them apart. The time must still be readable from any of them.
TEST(GiftKeyTest, KeysOfOneSecondDifferAndCarry64BitSeconds) {
    std::set<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.insert(GiftKey::Make(1767225600));
    EXPECT_EQ(keys.size(), 200u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(CloudPath::IsValidKey(key)) << key;
        EXPECT_EQ(GiftKey::SecondsOf(key), 1767225600);
    }
    // Larger than 2147483647, the top of a signed 32-bit number, so a narrowing to that type in
    // Make or SecondsOf would show up here.
    const int64_t after2038 = 4102444800;  // 2100-01-01
    EXPECT_EQ(GiftKey::SecondsOf(GiftKey::Make(after2038)), after2038);
    EXPECT_EQ(GiftKey::SecondsOf("1767225600"), 1767225600) << "the older digits-only form";
    // A leading dash leaves no digits in front of it, and digits after the dash do not make up for
    // a prefix that is not a number. Both give an empty optional, not zero.
    EXPECT_FALSE(GiftKey::SecondsOf("-5"));
    EXPECT_FALSE(GiftKey::SecondsOf("abc-1"));
}

// The name in the round trip has a non-ASCII letter, so the encoding must bring back its UTF-8
// bytes unchanged.
TEST(ProfileCredentialTest, RoundTripsAndRefusesWhatIsNotOurs) {
    const std::string token = ProfileCredential::Encode({"gs-1", "Ayşe"});
    auto player = ProfileCredential::Decode(token);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id, "gs-1");
    EXPECT_EQ(player->name, "Ayşe");
    // The first three texts are not the work of Encode. The other three are, but carry a profile
    // that must be refused: an id with a slash, an empty name, and a name with a tab. Decode
    // therefore has to check the content as well as the form.
    for (const std::string& bad : {std::string(""), std::string("abc"), std::string("zz"),
                                   ProfileCredential::Encode({"a/b", "X"}), ProfileCredential::Encode({"ok", ""}),
                                   ProfileCredential::Encode({"ok", "tab\there"})})
        EXPECT_FALSE(ProfileCredential::Decode(bad)) << bad;
}

// Array items become members named by their index, so [1,null,3] turns into "0" and "2" with a gap
// where the null was. Removal works upwards: "e" is empty and goes, which leaves "d" empty, so "d"
// goes too. Present fills the gap with null when it rebuilds the array. It does so for two of
// three places, but not for two of ten, as the sparse case below shows.
TEST(JsonTreeTest, TheNormalFormDropsNullsAndEmptiesAndReadsArraysBack) {
    const Json value = Json::parse(R"({"a":[1,null,3],"b":{},"c":null,"d":{"e":[]},"f":"x"})");
    const Json normal = JsonTree::Normalize(value);
    EXPECT_EQ(normal, Json::parse(R"({"a":{"0":1,"2":3},"f":"x"})"));
    EXPECT_EQ(JsonTree::Present(normal), Json::parse(R"({"a":[1,null,3],"f":"x"})"));
    // The overload taking a temporary may use up its argument, so it gets a copy and has to reach
    // the same result as the one that only reads.
    Json moved = value;
    EXPECT_EQ(JsonTree::Normalize(std::move(moved)), normal);
    // A sparse numbered object stays an object.
    EXPECT_EQ(JsonTree::Present(Json::parse(R"({"0":1,"9":2})")), Json::parse(R"({"0":1,"9":2})"));
    // The out parameter receives the offending key alone, "a.b", without the "ok" that leads to
    // it.
    std::string bad;
    EXPECT_FALSE(JsonTree::HasValidKeys(Json::parse(R"({"ok":{"a.b":1}})"), &bad));
    EXPECT_EQ(bad, "a.b");
}

// Reading text straight into its normal form agrees with parsing it and then normalizing and
// checking its keys: the same value with its members in the same order, the same first bad key.
struct NormalTextCase {
    // badKey is empty both when all keys are valid and when the bad key is itself the empty
    // string; only validKeys tells these apart. For a text that is not JSON, neither field is
    // compared.
    const char* name;
    const char* text;
    bool isJson;
    bool validKeys;
    const char* badKey;
    friend void PrintTo(const NormalTextCase& c, std::ostream* os) { *os << c.name; }
};

class JsonTreeTextTest : public ::testing::TestWithParam<NormalTextCase> {};

// Uses the slower route, Json::parse followed by Normalize and HasValidKeys, as the reference, so
// the table need not spell out the normal forms.
TEST_P(JsonTreeTextTest, ReadsTextAsParsingThenNormalizingDoes) {
    const NormalTextCase& c = GetParam();
    const JsonTree::Parsed parsed = JsonTree::ParseNormalized(c.text);
    ASSERT_EQ(parsed.isJson, c.isJson);
    // Json::parse would throw on such a text, so there is no reference to compare with.
    if (!c.isJson) return;
    EXPECT_EQ(parsed.validKeys, c.validKeys);
    EXPECT_EQ(parsed.badKey, c.badKey);
    const Json value = Json::parse(c.text);
    const Json normal = JsonTree::Normalize(value);
    EXPECT_EQ(parsed.normal, normal);
    // Comparing the texts also catches a changed number type: 1 and 1.0 are equal as values but
    // are written differently.
    EXPECT_EQ(parsed.normal.dump(), normal.dump()) << "members in the same order";
    std::string bad;
    // Keys are checked on the value before normalizing. In {"ok":1,"a/b":null} the bad key belongs
    // to a null, which Normalize drops, so checking the normal form would miss it.
    EXPECT_EQ(JsonTree::HasValidKeys(value, &bad), parsed.validKeys);
    EXPECT_EQ(parsed.badKey, bad);
}

// Where the text is copied straight into normal form, the copy is the normal form's own text.
TEST_P(JsonTreeTextTest, ACopiedTextIsTheNormalFormsText) {
    const NormalTextCase& c = GetParam();
    const std::optional<std::string> copied = JsonTree::NormalText(c.text);
    // An empty optional only means the text is left to the parser, which is allowed for any text
    // here. Which texts must be copied is settled by JsonTreeCopyTest.
    if (!copied) return;
    ASSERT_TRUE(c.isJson) << "copied a text that is not JSON";
    EXPECT_TRUE(c.validKeys) << "copied a text with a bad key";
    const Json normal = JsonTree::Normalize(Json::parse(c.text));
    EXPECT_EQ(*copied, normal.is_null() ? "null" : normal.dump());
}

// The repeated names fix how members are merged: {"a":1,"b":2,"a":3} gives {"a":3,"b":2}, and when
// the last "a" is null only "b" remains. With two bad keys the first in reading order is reported,
// so "a.b" and not "c#d". The number 1e999 is well formed but overflows a double, and the parser
// refuses it.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTreeTextTest,
    ::testing::Values(
        NormalTextCase{"Scalars", R"([1, -2, 18446744073709551615, 2.5, true, false, "", "s\u00e7"])", true, true, ""},
        NormalTextCase{"NullsAndEmptiesGo", R"({"a":[1,null,3],"b":{},"c":null,"d":{"e":[]},"f":"x"})", true, true, ""},
        NormalTextCase{"NothingLeftIsNull", R"({"a":{"b":{"c":[null,{}]}}})", true, true, ""},
        NormalTextCase{"ANullRoot", "null", true, true, ""},
        NormalTextCase{"AScalarRoot", "  42 ", true, true, ""},
        NormalTextCase{"MembersKeepTheirOrder", R"({"z":1,"a":{"y":2,"b":3},"m":[4,5]})", true, true, ""},
        NormalTextCase{"ARepeatedNameKeepsItsFirstPlaceAndLastValue", R"({"a":1,"b":2,"a":3})", true, true, ""},
        NormalTextCase{"ARepeatedNameEndingNullGoes", R"({"a":1,"b":2,"a":null})", true, true, ""},
        NormalTextCase{"ARepeatedNameComingBack", R"({"a":1,"b":2,"a":null,"a":4})", true, true, ""},
        NormalTextCase{"ABadKeyDeepInAList", R"({"ok":[{"x":1},{"a.b":1}],"c#d":2})", true, false, "a.b"},
        NormalTextCase{"ABadKeyWithANullValueStillCounts", R"({"ok":1,"a/b":null})", true, false, "a/b"},
        NormalTextCase{"AnEmptyKey", R"({"":1})", true, false, ""},
        NormalTextCase{"NotJson", R"({"a":1,)", false, true, ""},
        NormalTextCase{"TrailingText", R"({"a":1} x)", false, true, ""},
        NormalTextCase{"ACommentIsNotJson", "{\"a\":1 /* no */}", false, true, ""},
        NormalTextCase{"ANumberTooLarge", "[1e999]", false, true, ""}),
    [](const ::testing::TestParamInfo<NormalTextCase>& info) { return std::string(info.param.name); });

// Which texts are copied straight into normal form, and which are left to the parser; a copy is
// always what the parser and Normalize make of the text.
struct CopyCase {
    // When copied is false the text may still be good JSON: [2.5] is, [1,] is not, and NormalText
    // declines both.
    const char* name;
    std::string text;
    bool copied;
    friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class JsonTreeCopyTest : public ::testing::TestWithParam<CopyCase> {};

// A copy is held against both other routes to the normal form, so the three cannot drift apart for
// the texts in this table.
TEST_P(JsonTreeCopyTest, CopiesOnlyWhatItCanCopyExactly) {
    const CopyCase& c = GetParam();
    const std::optional<std::string> copied = JsonTree::NormalText(c.text);
    ASSERT_EQ(copied.has_value(), c.copied);
    if (!copied) return;
    const Json normal = JsonTree::Normalize(Json::parse(c.text));
    EXPECT_EQ(*copied, normal.is_null() ? "null" : normal.dump());
    const JsonTree::Parsed parsed = JsonTree::ParseNormalized(c.text);
    EXPECT_EQ(*copied, parsed.normal.is_null() ? "null" : parsed.normal.dump());
}

// Wraps a 1 in the given number of arrays: Nested(2) is [[1]]. The cases with 200 and 300 levels
// lie on either side of the depth limit without fixing its exact value.
std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// Copying still rewrites arrays as numbered objects and drops what is empty; it declines where the
// serializer's text could differ from the source. For instance [1e2] is written back as 100.0 and
// -0 as 0. Nineteen digits fit below 18446744073709551615 and eighteen fit a negative 64-bit
// number, so digits can be counted instead of values compared; the price is that twenty digits are
// declined even when they would fit. A delete character is fine in a string value, though not in a
// key.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTreeCopyTest,
    ::testing::Values(
        CopyCase{"ARecord", R"({"devID":"d-1","sum":[42,98765,0,-7],"mUnl":{"Map01":{"LevelStars":[0,1,2,3]}},"on":true})",
                 true},
        CopyCase{"SpacesEverywhere", " {\t\"a\" :\n[ 1 , {\"b\" : false} ]\r} ", true},
        CopyCase{"NullsAndEmptiesGo", R"({"a":[null,{},[],{"b":null}],"c":{},"d":1})", true},
        CopyCase{"NothingLeft", R"({"a":{"b":[null,{}]}})", true},
        CopyCase{"AnEmptyRoot", "{}", true},
        CopyCase{"ANullRoot", "null", true},
        CopyCase{"AScalarRoot", R"("plain")", true},
        CopyCase{"TurkishLetters", "{\"ad\":\"\xC5\x9F\xC3\xA7\xC4\x9F\xC3\xBC\xC3\xB6\xC4\xB1 \xF0\x9F\x8D\xB2\"}", true},
        CopyCase{"ADeleteCharacter", "[\"a\x7F\"]", true},
        CopyCase{"LargestWholeNumbers", "[9999999999999999999,-999999999999999999,0]", true},
        CopyCase{"DeepButNotTooDeep", Nested(200), true},
        CopyCase{"AnEscape", R"({"a":"say \"hi\""})", false},
        CopyCase{"AnEscapedName", R"({"a\u0041":1})", false},
        CopyCase{"AFraction", "[2.5]", false},
        CopyCase{"AnExponent", "[1e2]", false},
        CopyCase{"MinusZero", "[-0]", false},
        CopyCase{"TwentyDigits", "[18446744073709551615]", false},
        CopyCase{"ARepeatedName", R"({"a":1,"b":2,"a":3})", false},
        CopyCase{"ARepeatedNameOfANull", R"({"a":null,"a":3})", false},
        CopyCase{"ABadKey", R"({"a.b":1})", false},
        CopyCase{"AnEmptyKey", R"({"":1})", false},
        CopyCase{"TooDeep", Nested(300), false},
        CopyCase{"NotUtf8", "[\"\xC3\"]", false},
        CopyCase{"AnOverlongForm", "[\"\xC0\xAF\"]", false},
        CopyCase{"AnEncodedSurrogate", "[\"\xED\xA0\x80\"]", false},
        CopyCase{"ARawNewlineInAString", "[\"a\nb\"]", false},
        CopyCase{"ALeadingZero", "[01]", false},
        CopyCase{"ATrailingComma", "[1,]", false},
        CopyCase{"TrailingText", "{} x", false},
        CopyCase{"Nothing", "", false}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// The fast writer gives the serializer's own text for every kind of value, and refuses what it
// refuses.
struct DumpCase {
    // Holds a built value rather than text, because some kinds, such as NaN and binary, cannot be
    // written in JSON source.
    const char* name;
    Json value;
    friend void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }
};

class JsonTreeDumpTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(JsonTreeDumpTest, WritesWhatTheSerializerWrites) { EXPECT_EQ(JsonTree::Dump(GetParam().value), GetParam().value.dump()); }

// The integers are the ends of the signed and unsigned 64-bit ranges; INT64_MIN has no positive
// counterpart, so a writer that simply negates would overflow. The serializer writes NaN as null.
// The s suffix on the Escapes text keeps its length, so the zero byte and what follows it stay
// part of the string.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonTreeDumpTest,
    ::testing::Values(
        DumpCase{"ARecord", Json::parse(R"({"z":1,"a":{"y":[true,false,null],"b":"x"},"e":{},"l":[]})")},
        DumpCase{"WholeNumbers", Json::array({0, -1, INT64_MIN, INT64_MAX, UINT64_MAX})},
        DumpCase{"Fractions", Json::array({2.5, -0.0, 1e300, 0.1, 100.0, 1.0 / 3})},
        DumpCase{"NotANumber", Json(std::nan(""))},
        DumpCase{"Escapes", Json("q\" b\\ s/ \b\f\n\r\t \x01\x1f\x7f \0 end"s)},
        DumpCase{"EscapedNames", Json::parse(R"({"a\"b":1,"c\nd":{"\u0001":2}})")},
        DumpCase{"Utf8", Json("\xC5\x9F\xC3\xA7 \xE2\x82\xAC \xF0\x9F\x8D\xB2")},
        DumpCase{"AnEmptyString", Json("")},
        DumpCase{"Binary", Json::binary({1, 2, 3})}),
    [](const ::testing::TestParamInfo<DumpCase>& info) { return std::string(info.param.name); });

// The texts are a lead byte with nothing after it, a byte that never occurs in UTF-8, an overlong
// form, an encoded surrogate, and a code point just above the highest one, U+10FFFF.
TEST(JsonTreeDumpRefusalTest, TextThatIsNotUtf8IsRefusedAsTheSerializerRefusesIt) {
    for (const char* bad : {"\xC3", "a\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_THROW(Json(bad).dump(), nlohmann::ordered_json::type_error) << "the serializer's own refusal";
        // The bad text sits under a member here, so the refusal must also come from inside a
        // nested value.
        EXPECT_THROW(JsonTree::Dump(Json::object({{"k", bad}})), nlohmann::ordered_json::type_error);
    }
}

// Whether judging a write looks at the value written, as the shipped rules stand.
struct WrittenValueCase {
    // The path is slashed text as CloudPath::Parse takes it, with the empty string for the root.
    const char* name;
    const char* path;
    bool reads;
    friend void PrintTo(const WrittenValueCase& c, std::ostream* os) { *os << c.name; }
};

class RulesReadWrittenValueTest : public ::testing::TestWithParam<WrittenValueCase> {};

// The rules are read from the assets folder, not from a sample, so a change to that file can call
// for a change to the table below.
TEST_P(RulesReadWrittenValueTest, OnlyWhereARuleOnTheWayNeedsIt) {
    std::ifstream in(engine::Resources::AssetsRoot() + "/Cloud/database.rules.json");
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a string.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto rules = DatabaseRules::Parse(text, &error);
    ASSERT_TRUE(rules) << error;
    const auto path = CloudPath::Parse(GetParam().path);
    ASSERT_TRUE(path);
    EXPECT_EQ(rules->ReadsWrittenValue(*path), GetParam().reads) << GetParam().path;
}

// A write can depend on its value through rules at its own place or deeper down. A received gift
// needs it, and so do the inbox above that gift and the root above everything. A path no rule
// covers does not.
INSTANTIATE_TEST_SUITE_P(
    ShippedRules, RulesReadWrittenValueTest,
    ::testing::Values(WrittenValueCase{"ARecord", "users/u1", false},
                      WrittenValueCase{"APartOfARecord", "users/u1/mUnl/Map01", false},
                      WrittenValueCase{"ASentGift", "rewards/sent/u1/1-a", false},
                      WrittenValueCase{"AProviderMapWriteRule", "platforms/facebook/fb-1/firebaseuid", true},
                      WrittenValueCase{"ValidatedBelow", "platforms/facebook", true},
                      WrittenValueCase{"AReceivedGift", "rewards/received/u2/1-a", true},
                      WrittenValueCase{"AnInbox", "rewards/received/u2", true},
                      WrittenValueCase{"TheRoot", "", true},
                      WrittenValueCase{"PastTheRules", "elsewhere/x", false}),
    [](const ::testing::TestParamInfo<WrittenValueCase>& info) { return std::string(info.param.name); });

struct ReadsNewDataCase {
    const char* name;
    const char* text;
    bool reads;
    friend void PrintTo(const ReadsNewDataCase& c, std::ostream* os) { *os << c.name; }
};

class RuleExpressionNewDataTest : public ::testing::TestWithParam<ReadsNewDataCase> {};

// The question is put to the parsed rule without any scope, so the answer depends on the
// expression alone and not on which side of an || a request would reach.
TEST_P(RuleExpressionNewDataTest, KnowsWhetherItNamesNewData) {
    auto rule = RuleExpression::Parse(GetParam().text);
    ASSERT_TRUE(rule) << GetParam().text;
    EXPECT_EQ(rule->ReadsNewData(), GetParam().reads) << GetParam().text;
}

// The word inside quotes is only a child's name and does not count. A real use counts wherever it
// stands: behind a negation in parentheses, or on the right of a comparison.
INSTANTIATE_TEST_SUITE_P(
    Expressions, RuleExpressionNewDataTest,
    ::testing::Values(ReadsNewDataCase{"AuthOnly", "auth != null && auth.uid === $uid", false},
                      ReadsNewDataCase{"OldData", "!data.exists() && root.child('x').val() === 1", false},
                      ReadsNewDataCase{"AStringNamedSo", "data.child('newData').exists()", false},
                      ReadsNewDataCase{"AValue", "newData.val() === auth.uid", true},
                      ReadsNewDataCase{"DeepInside", "auth != null && (false || !newData.child('a').exists())", true},
                      ReadsNewDataCase{"AnArgument", "data.child('a').val() === newData.val()", true}),
    [](const ::testing::TestParamInfo<ReadsNewDataCase>& info) { return std::string(info.param.name); });

struct RuleExpressionCase {
    const char* name;
    const char* text;
    bool expected;
    friend void PrintTo(const RuleExpressionCase& c, std::ostream* os) { *os << c.name; }
};

class RuleExpressionTest : public ::testing::TestWithParam<RuleExpressionCase> {};

// Builds one fixed request for all the cases: user u1 with a Facebook identity writes a small
// record at x, where nothing was stored before.
TEST_P(RuleExpressionTest, EvaluatesAgainstTheRequest) {
    std::string error;
    auto rule = RuleExpression::Parse(GetParam().text, &error);
    ASSERT_TRUE(rule) << error;
    RuleExpression::Scope scope;
    scope.auth = Json::parse(R"({"uid":"u1","token":{"firebase":{"identities":{"facebook.com":["fb-1"]}}}})");
    // The capture's name keeps its dollar sign, as the rule text writes it.
    scope.captures["$uid"] = "u1";
    // Null stands for no stored value at any path, which is what makes !data.exists() true.
    scope.data = [](const CloudPath&) { return Json(); };
    // Values are looked up by path, so the record is answered both whole at x and member by member
    // below it. The two must agree, or a rule would see different data depending on how it reads
    // them. Other paths give null.
    scope.newData = [](const CloudPath& at) {
        return at.Text() == "x" ? Json::parse(R"({"ftuid":"u1","type":"trade"})")
               : at.Text() == "x/ftuid" ? Json("u1")
               : at.Text() == "x/type"  ? Json("trade")
                                        : Json();
    };
    scope.location = *CloudPath::Parse("x");
    EXPECT_EQ(rule->Evaluate(scope), GetParam().expected) << GetParam().text;
}

// A missing identity provider makes the comparison false rather than an error, even though the
// expression goes on to index into it with [0]. hasChildren lists the names in another order than
// the record has them, so order must not matter.
INSTANTIATE_TEST_SUITE_P(
    Expressions, RuleExpressionTest,
    ::testing::Values(RuleExpressionCase{"OwnUid", "auth != null && auth.uid === $uid", true},
                      RuleExpressionCase{"OtherUid", "auth.uid !== $uid", false},
                      RuleExpressionCase{"ChildValue", "newData.child('ftuid').val() === auth.uid", true},
                      RuleExpressionCase{"NoOldData", "!data.exists()", true},
                      RuleExpressionCase{"HasChildren", "newData.hasChildren(['type', 'ftuid'])", true},
                      RuleExpressionCase{"Identity", "auth.token.firebase.identities['facebook.com'][0] === 'fb-1'", true},
                      RuleExpressionCase{"MissingIdentityIsFalse",
                                         "auth.token.firebase.identities['playgames.google.com'][0] === 'fb-1'", false},
                      RuleExpressionCase{"Or", "false || newData.child('type').isString()", true}),
    [](const ::testing::TestParamInfo<RuleExpressionCase>& info) { return std::string(info.param.name); });

// The texts fail for different reasons: a missing right side, an open parenthesis, a single equals
// sign, an unknown function, and nothing at all. Besides the refusal, Parse has to fill in the
// error text.
TEST(RuleExpressionParseTest, RefusesWhatIsNotAnExpression) {
    for (const char* text : {"auth.uid ===", "(auth", "auth.uid = 'x'", "foo()", ""}) {
        std::string error;
        EXPECT_FALSE(RuleExpression::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Installs a cloud for the whole process from a settings file in a temporary folder, then tries it
// through ICloudBackend::Current().
class DesktopAccountsTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the installed cloud is shut down while its folder
    // still exists, and the next test does not inherit it.
    void TearDown() override { DesktopAccounts::Shutdown(); }
    DesktopAccounts::Options With(const std::string& settings) {
        const std::string path = folder.Path("settings.json");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // SettingsFile gets the path. A later call overwrites the same file.
        std::ofstream(path) << settings;
        return {folder.Path("data"), engine::Resources::AssetsRoot() + "/Cloud/database.rules.json",
                engine::SettingsFile(path)};
    }
    bool CanSignIn() {
        // failed starts as true and is cleared only by an answer with a result, so a refusal and
        // no answer within ten seconds both count as unable to sign in.
        bool answered = false, failed = true;
        ICloudBackend::Current().Auth().SignInAnonymously([&](const AuthAnswer& answer) {
            answered = true;
            failed = !answer.result;
        });
        // Nothing else runs the main-thread queue in these tests, so an answer delivered through
        // it arrives only because the loop runs it. The steady clock keeps the limit right if the
        // system time changes.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answered && std::chrono::steady_clock::now() < until) engine::MainThreadQueue::RunPending();
        return answered && !failed;
    }

    engine::testing::TempFolder folder{"desktop_accounts"};
    engine::LogCapture logs;
};

// The settings hold no cloud section at all, so this is the default choice. The files are looked
// for after signing in, at the paths DesktopAccounts itself gives for the data folder that With
// passed.
TEST_F(DesktopAccountsTest, TheEmbeddedCloudIsTheDefaultAndKeepsItsFileInTheDataFolder) {
    ASSERT_TRUE(DesktopAccounts::Install(With("{}")));
    EXPECT_TRUE(CanSignIn());
    EXPECT_TRUE(std::filesystem::exists(DesktopAccounts::StorePath(folder.Path("data"))));
    EXPECT_TRUE(std::filesystem::exists(DesktopAccounts::SessionPath(folder.Path("data"))));
}

// Covers a missing key, a missing address, an address that is not a web one, and an unknown
// backend name. A failed Install does not fall back to the embedded cloud:
// ICloudBackend::Current() still answers, but the sign-in fails.
TEST_F(DesktopAccountsTest, ANetworkedCloudWithoutItsKeyOrAddressCannotSignIn) {
    for (const char* settings : {R"({"cloud": {"backend": "networked", "databaseUrl": "https://db.example"}})",
                                 R"({"cloud": {"backend": "networked", "apiKey": "k"}})",
                                 R"({"cloud": {"backend": "networked", "databaseUrl": "file:///etc", "apiKey": "k"}})",
                                 R"({"cloud": {"backend": "carrier-pigeon"}})"}) {
        SCOPED_TRACE(settings);
        // Empties the capture so that the error counted below belongs to this round's settings and
        // not to an earlier one.
        logs.Clear();
        EXPECT_FALSE(DesktopAccounts::Install(With(settings)));
        EXPECT_GT(logs.ErrorCount(), 0);
        EXPECT_FALSE(CanSignIn());
    }
}

TEST_F(DesktopAccountsTest, ABrokenRulesFileLeavesTheCloudUnavailable) {
    auto options = With("{}");
    // Only the rules path is changed, to a file that is never written. The same settings install
    // in the default test, so the refusal comes from the rules alone.
    options.rulesPath = folder.Path("missing.rules.json");
    EXPECT_FALSE(DesktopAccounts::Install(options));
    EXPECT_TRUE(logs.Contains("DesktopAccounts: the database rules file cannot be read"));
    EXPECT_FALSE(CanSignIn());
}

}  // namespace
