/*
 * Checks how typed save fields become JSON text and how that text is read back. Each document type
 * is a SaveData whose fields attach themselves to it under a name; serializing writes them in
 * declaration order, and applying JSON loads them field by field. A field that cannot be read logs
 * one message and leaves the others to load. Enum values are written as numbers, while enum
 * dictionary keys are written as member names where one exists.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/save/SaveCodec.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveDictionary.h"
#include "framework/save/SaveKeyCodec.h"
#include "framework/save/SaveValue.h"
#include "support/EngineTest.h"

namespace {

using namespace halvicorn;
using SaveCodecTest = testing_support::EngineTest;

// The gap before Blue keeps a member's value apart from its position, so a mix-up of the two would
// show as 2 instead of 7.
enum class Color { Red = 0, Green = 1, Blue = 7 };
// The argument is unused and only selects the overload for this enum. Slot has no such table, so
// its text is the number.
constexpr std::array<std::pair<Color, std::string_view>, 3> SaveEnumMembers(Color) {
    return {{{Color::Red, "Red"}, {Color::Green, "Green"}, {Color::Blue, "Blue"}}};
}
enum class Slot : std::uint8_t { First, Second };

class NumbersDoc : public SaveData {
public:
    SaveValue<float> Speed{*this, "Speed"};
    SaveValue<double> Ratio{*this, "Ratio"};
    SaveValue<Color> Tint{*this, "Tint", Color::Blue};
    SaveValue<Slot> Place{*this, "Place"};
};

class KeysDoc : public SaveData {
public:
    SaveDictionary<std::string, std::int32_t> ByText{*this, "ByText"};
    SaveDictionary<std::int32_t, std::int32_t> ByInt{*this, "ByInt"};
    SaveDictionary<std::int64_t, std::int32_t> ByLong{*this, "ByLong"};
    SaveDictionary<Color, std::int32_t> ByColor{*this, "ByColor"};
    // The values may be none, which is written as null.
    SaveDictionary<double, SaveText> ByNumber{*this, "ByNumber"};
};

float FloatThroughJson(float value) {
    // The braces put the value into a one-element array, which is why the parsed text is read with
    // at(0).
    const std::string text = SaveJson{SaveCodec<float>::ToJson(value)}.dump();
    return SaveCodec<float>::FromJson(SaveJson::parse(text).at(0));
}

TEST_F(SaveCodecTest, FloatsAreWrittenShortestAndReadBackBitForBit) {
    NumbersDoc doc;
    // Widened to double, this float would print as 0.10000000149011612. The expected 0.1 is the
    // shortest text that reads back as the same float.
    doc.Speed.SetValue(0.1f);
    doc.Ratio.SetValue(0.1);
    EXPECT_EQ(doc.SerializeDocument(false), R"({"Speed":0.1,"Ratio":0.1,"Tint":7,"Place":0})");
    doc.Speed.SetValue(1.0f / 3.0f);
    EXPECT_EQ(doc.SerializeDocument(false), R"({"Speed":0.33333334,"Ratio":0.1,"Tint":7,"Place":0})");

    // The edges of the format: both zeros, the largest, smallest normal and smallest subnormal
    // values, and 16777216, above which not every whole number is a float.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 16777216.0f,
                                 16777218.0f,
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 3.4028233e38f,
                                 1e-38f,
                                 123456.789f};
    // A fixed start makes each run test the same bit patterns. The unsigned arithmetic wraps, so
    // the values spread over the whole range of exponents.
    std::uint32_t bits = 12345;
    for (int i = 0; i < 50000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        const float value = std::bit_cast<float>(bits);
        // Infinities and NaN are left out because they are written as null and cannot come back.
        if (std::isfinite(value)) values.push_back(value);
    }
    // Comparing bits tells -0.0 from 0.0, which compare equal as floats.
    for (const float value : values)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(FloatThroughJson(value)), std::bit_cast<std::uint32_t>(value)) << value;
}

TEST_F(SaveCodecTest, NonFiniteFloatIsWrittenAsNullAndAFloatBeyondRangeIsRefused) {
    NumbersDoc doc;
    doc.Speed.SetValue(std::numeric_limits<float>::infinity());
    EXPECT_EQ(doc.SerializeDocument(false), R"({"Speed":null,"Ratio":0.0,"Tint":7,"Place":0})");

    engine::LogCapture log;
    // 1e39 lies above the largest float, about 3.4e38, but well within a double. The refused field
    // keeps the infinity set above, and the fields after it are still loaded.
    doc.ApplyJson(R"({"Speed":1e39,"Ratio":1e39,"Tint":1})");
    EXPECT_EQ(doc.Speed.Value(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(doc.Ratio.Value(), 1e39);
    EXPECT_EQ(doc.Tint.Value(), Color::Green);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{
                  "[Halvicorn.Save] Failed to load field 'Speed' in NumbersDoc: number 1e+39 is out of range"});
}

TEST_F(SaveCodecTest, DictionaryKeysAreWrittenAsTextAndConvertedBack) {
    KeysDoc written;
    written.ByText.Set("", 1);
    written.ByInt.Set(-12, 1);
    written.ByLong.Set(INT64_MAX, 2);
    written.ByColor.Set(Color::Blue, 3);
    // No member has the value 5, so the key is written as the number itself.
    written.ByColor.Set(static_cast<Color>(5), 4);
    written.ByNumber.Set(0.1, std::nullopt);
    written.ByNumber.Set(-2.5, "x");
    const std::string json = written.SerializeDocument(false);
    // Entries come out sorted by key, not as inserted: -2.5 stands before 0.1, and 5 before Blue,
    // whose value is 7.
    EXPECT_EQ(json, R"({"ByText":{"":1},"ByInt":{"-12":1},"ByLong":{"9223372036854775807":2},)"
                    R"("ByColor":{"5":4,"Blue":3},"ByNumber":{"-2.5":"x","0.1":null}})");
    KeysDoc read;
    read.ApplyJson(json);
    EXPECT_EQ(read.SerializeDocument(false), json);

    struct Case {
        std::string json;
        std::string after;
        std::string error;
    };
    const std::string fail = "[Halvicorn.Save] Failed to load field '";
    // A key may be a member's name or its number, so "Green" and "1" are the same entry and the
    // later value, 2, wins. Names must match in case. A bad key stops with one message, and the
    // entries read before it stay. Number keys must be used up whole and fit the type: 2147483648
    // is one above the largest 32-bit integer. "1e3" is accepted and written back as "1000".
    const Case cases[] = {
        {R"({"ByColor":{"Green":1,"1":2,"7":3}})", R"({"Green":2,"Blue":3})", ""},
        {R"({"ByColor":{"Red":1,"Purple":2}})", R"({"Red":1})",
         fail + "ByColor' in KeysDoc: 'Purple' is not a member name"},
        {R"({"ByColor":{"red":1}})", "{}", fail + "ByColor' in KeysDoc: 'red' is not a member name"},
        {R"({"ByInt":{"12":1,"12x":2}})", R"({"12":1})", fail + "ByInt' in KeysDoc: '12x' is not a valid number key"},
        {R"({"ByInt":{"":1}})", "{}", fail + "ByInt' in KeysDoc: '' is not a valid number key"},
        {R"({"ByInt":{"2147483648":1}})", "{}", fail + "ByInt' in KeysDoc: '2147483648' is not a valid number key"},
        {R"({"ByNumber":{"1e3":"k","1.5e":"z"}})", R"({"1000":"k"})",
         fail + "ByNumber' in KeysDoc: '1.5e' is not a valid number key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        KeysDoc doc;
        engine::LogCapture log;
        doc.ApplyJson(c.json);
        const SaveJson out = SaveJson::parse(doc.SerializeDocument(false));
        // Takes the field to compare from the case's own JSON, which has just one.
        const std::string field = SaveJson::parse(c.json).begin().key();
        EXPECT_EQ(out.at(field).dump(), c.after);
        // An expected error must be the only message, and no error means an empty log.
        EXPECT_EQ(log.Messages(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
}

TEST_F(SaveCodecTest, ValueTextIsInvariantAndNullForNone) {
    class TextDoc : public SaveData {
    public:
        SaveValue<std::int64_t> Long{*this, "Long", -5};
        SaveValue<float> Speed{*this, "Speed", 0.1f};
        SaveValue<bool> Flag{*this, "Flag", true};
        // No text and empty text are kept apart: the first prints as "null", the second as
        // nothing.
        SaveValue<SaveText> None{*this, "None"};
        SaveValue<SaveText> Empty{*this, "Empty", ""};
        SaveValue<std::string> Word{*this, "Word", "word"};
        SaveValue<Color> Tint{*this, "Tint", Color::Green};
        SaveValue<Slot> Place{*this, "Place", Slot::Second};
    } doc;
    EXPECT_EQ(doc.Long.ToString(), "-5");
    EXPECT_EQ(doc.Speed.ToString(), "0.1");
    EXPECT_EQ(doc.Flag.ToString(), "true");
    EXPECT_EQ(doc.None.ToString(), "null");
    EXPECT_EQ(doc.Empty.ToString(), "");
    EXPECT_EQ(doc.Word.ToString(), "word");
    // Prints the member name, although the same field is written to a document as a number.
    EXPECT_EQ(doc.Tint.ToString(), "Green");
    EXPECT_EQ(doc.Place.ToString(), "1");
}

}  // namespace
