/*
 * These tests drive whole documents through the cycle of discovering fields, writing JSON and
 * applying JSON. A document finds its fields on the first call that needs them, such as Entries or
 * SerializeDocument, and from then on a field change marks it dirty and raises OnDirty. Applying
 * JSON works field by field: a bad property is logged and leaves the other fields to load, while
 * text that is no single object throws before anything changes. Most checks compare the compact
 * serialized text, which pins values and field order at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveDictionary.h"
#include "framework/save/SaveList.h"
#include "framework/save/SaveRef.h"
#include "framework/save/SaveValue.h"
#include "support/EngineTest.h"

namespace {

using namespace halvicorn;
using SaveDataTest = testing_support::EngineTest;

namespace game {
// Zeta is declared before Alpha so that declaration order and alphabetical order give different
// output.
class BaseDoc : public SaveData {
public:
    SaveValue<std::int32_t> Zeta{*this, "Zeta", 1};
    SaveValue<std::int32_t> Alpha{*this, "Alpha", 2};
};

class DerivedDoc : public BaseDoc {
public:
    SaveValue<std::int32_t> Mid{*this, "Mid", 3};
    // The attribute replaces the name as the JSON key, so this field is written as "Moved".
    SaveValue<std::int32_t> Renamed{*this, "Renamed", 4, SaveAttribute{"Moved"}};
    // An empty attribute text does not become an empty key; the field falls back to its own name,
    // "Plain".
    SaveValue<std::int32_t> Plain{*this, "Plain", 5, SaveAttribute{""}};
};
}  // namespace game

// Second claims the key that First already holds. Third comes after the clash to show that
// discovery goes on past an ignored field.
class DupDoc : public SaveData {
public:
    SaveValue<std::int32_t> First{*this, "First", 1};
    SaveValue<std::int32_t> Second{*this, "Second", 2, SaveAttribute{"First"}};
    SaveValue<std::int32_t> Third{*this, "Third", 3};
};

class KindsDoc : public SaveData {
public:
    // The key differs from the type name on purpose: load errors say "in Kinds", so they name the
    // document by its key.
    std::string Key() const override { return "Kinds"; }

    SaveValue<std::int32_t> Int{*this, "Int", 5};
    SaveValue<std::int64_t> Long{*this, "Long", 6};
    SaveValue<SaveText> Text{*this, "Text", "t"};
    SaveValue<bool> Flag{*this, "Flag", true};
    SaveValue<double> Ratio{*this, "Ratio", 0.5};
    SaveList<SaveText> Names{*this, "Names"};
    SaveDictionary<std::string, std::int32_t> Counts{*this, "Counts"};
    SaveRef<DupDoc> Ref{*this, "Ref"};

    // These changes run before the fields are discovered, so they act as defaults and leave the
    // document unmarked.
    KindsDoc() {
        Names.Add("a");
        Names.Add("b");
        Counts.Set("x", 1);
        Counts.Set("y", 2);
        Ref.SetTargetKey("DupDoc");
    }
};

TEST_F(SaveDataTest, FieldsComeInDeclarationOrderBaseDocumentFirstUnderTheirKeys) {
    game::DerivedDoc doc;
    EXPECT_EQ(doc.SerializeDocument(false), R"({"Zeta":1,"Alpha":2,"Mid":3,"Moved":4,"Plain":5})");
    // The type name comes without the enclosing namespace, and the key defaults to it.
    EXPECT_EQ(doc.TypeName(), "DerivedDoc");
    EXPECT_EQ(doc.Key(), "DerivedDoc");
    for (const SaveData::FieldEntry& entry : doc.Entries()) EXPECT_EQ(entry.Field->Owner(), &doc);
}

TEST_F(SaveDataTest, IndentedOutputHasTheSameOrderAndCompactOutputNoWhiteSpace) {
    KindsDoc doc;
    doc.Text.SetValue(std::nullopt);
    EXPECT_EQ(doc.SerializeDocument(false),
              R"({"Int":5,"Long":6,"Text":null,"Flag":true,"Ratio":0.5,"Names":["a","b"],)"
              R"("Counts":{"x":1,"y":2},"Ref":"DupDoc"})");
    EXPECT_EQ(doc.SerializeDocument(true), R"({
  "Int": 5,
  "Long": 6,
  "Text": null,
  "Flag": true,
  "Ratio": 0.5,
  "Names": [
    "a",
    "b"
  ],
  "Counts": {
    "x": 1,
    "y": 2
  },
  "Ref": "DupDoc"
})");
}

TEST_F(SaveDataTest, DuplicateKeyKeepsTheFirstFieldAndLogsOnceNamingTheIgnoredField) {
    engine::LogCapture log;
    DupDoc doc;
    // This first write discovers the fields and logs the clash. The apply and the second write
    // below reuse that discovery, which is why one message is expected in total.
    EXPECT_EQ(doc.SerializeDocument(false), R"({"First":1,"Third":3})");
    doc.ApplyJson(R"({"First":10,"Third":30})");
    doc.SerializeDocument(true);

    EXPECT_EQ(doc.First.Value(), 10);
    // The value 10 under "First" reaches the first field alone; Second keeps its default and is
    // neither written nor read.
    EXPECT_EQ(doc.Second.Value(), 2);
    EXPECT_EQ(doc.Third.Value(), 30);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{
                  "[Halvicorn.Save] Duplicate field key 'First' in DupDoc. Field 'Second' will be ignored."});

    // The ignored field still belongs to the document.
    doc.Second.SetValue(20);
    EXPECT_TRUE(doc.IsDirty());
}

// The document's JSON before any file is applied, with the patch's properties replaced.
std::string KindsJsonWith(const char* patch) {
    // The result is compared as text, so this base must list the keys in KindsDoc's declaration
    // order and with its constructor's values. A changed default there needs the same change here.
    SaveJson json = SaveJson::parse(R"({"Int":5,"Long":6,"Text":"t","Flag":true,"Ratio":0.5,"Names":["a","b"],)"
                                    R"("Counts":{"x":1,"y":2},"Ref":"DupDoc"})");
    const SaveJson changes = SaveJson::parse(patch);
    for (const auto& [key, value] : changes.items()) json[key] = value;
    return json.dump();
}

TEST_F(SaveDataTest, ApplyingJsonHandlesMissingExtraAndWrongKindPropertiesPerField) {
    struct Case {
        const char* name;
        const char* json;
        const char* changed;  // properties whose written form differs afterwards
        std::vector<std::string> errors;
    };
    const std::string fail = "[Halvicorn.Save] Failed to load field '";
    // Null is a value for some kinds: text becomes none, lists and maps become empty and a
    // reference gets an empty key, while numbers and booleans keep their default and log. Keys
    // match by exact case, so in {"int":9,"Int":7} the 9 is ignored. A list stops at its first bad
    // element: ["p",{},"q"] loads as ["p"]. 2147483648 is one more than a 32-bit integer holds.
    const Case cases[] = {
        {"blank", " \n\t ", "{}", {}},
        {"empty object", "{}", "{}", {}},
        {"one property", R"({"Long":60})", R"({"Long":60})", {}},
        {"extra and other-case properties", R"({"Nope":1,"int":9,"Int":7})", R"({"Int":7})", {}},
        {"every kind",
         R"({"Ref":"R","Counts":{"z":3},"Names":[null,""],"Ratio":2,"Flag":false,"Text":"","Long":-7,)"
         R"("Int":1})",
         R"({"Int":1,"Long":-7,"Text":"","Flag":false,"Ratio":2.0,"Names":[null,""],"Counts":{"z":3},"Ref":"R"})",
         {}},
        {"nulls",
         R"({"Int":null,"Long":null,"Text":null,"Flag":null,"Ratio":null,"Names":null,"Counts":null,)"
         R"("Ref":null})",
         R"({"Text":null,"Names":[],"Counts":{},"Ref":""})",
         {fail + "Int' in Kinds: expected an integer, found null",
          fail + "Long' in Kinds: expected an integer, found null",
          fail + "Flag' in Kinds: expected true or false, found null",
          fail + "Ratio' in Kinds: expected a number, found null"}},
        {"wrong kinds",
         R"({"Int":"7","Long":1.5,"Text":{},"Flag":1,"Ratio":"x","Names":{"a":1},"Counts":["x"],)"
         R"("Ref":5})",
         R"({"Names":[],"Counts":{},"Ref":"5"})",
         {fail + "Int' in Kinds: expected an integer, found string",
          fail + "Long' in Kinds: expected an integer, found 1.5",
          fail + "Text' in Kinds: expected a string, found object",
          fail + "Flag' in Kinds: expected true or false, found 1",
          fail + "Ratio' in Kinds: expected a number, found string"}},
        {"integer out of range",
         R"({"Int":2147483648,"Long":9223372036854775807})",
         R"({"Long":9223372036854775807})",
         {fail + "Int' in Kinds: integer 2147483648 is out of range"}},
        {"bad element keeps the ones before it",
         R"({"Names":["p",{},"q"],"Counts":{"m":1,"n":"many","o":3}})",
         R"({"Names":["p"],"Counts":{"m":1}})",
         {fail + "Names' in Kinds: expected a string, found object",
          fail + "Counts' in Kinds: expected an integer, found string"}},
        {"numbers and booleans read as text",
         R"({"Text":12.5,"Names":[true]})",
         R"({"Text":"12.5","Names":["true"]})",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KindsDoc doc;
        // Discovery has to come first. An undiscovered field cannot mark its document, so the
        // dirty checks below would pass without proving anything.
        doc.Entries();
        int notified = 0;
        doc.OnDirty().Add([&] { ++notified; });
        doc.Int.OnValueChanged().Add([&](std::int32_t) { ++notified; });
        doc.Text.OnValueChangedFromTo().Add([&](const SaveText&, const SaveText&) { ++notified; });
        doc.Names.OnChanged().Add([&] { ++notified; });
        doc.Counts.OnChanged().Add([&] { ++notified; });
        doc.Ref.OnChanged().Add([&] { ++notified; });
        engine::LogCapture log;

        doc.ApplyJson(c.json);

        EXPECT_EQ(doc.SerializeDocument(false), KindsJsonWith(c.changed));
        EXPECT_EQ(log.Messages(), c.errors);
        // Loading is silent: no field handler and no OnDirty runs, even for the fields whose
        // values were replaced.
        EXPECT_EQ(notified, 0);
        EXPECT_FALSE(doc.IsDirty());
    }
}

TEST_F(SaveDataTest, TextThatIsNotOneJsonObjectFailsTheWholeApplyAndChangesNothing) {
    // The list includes a complete object followed by a second one, so trailing content is refused
    // too. Blank text is absent because it applies as no change.
    for (const char* text : {"[1]", "5", "\"x\"", "null", R"({"Int":1)", R"({"Int":1} {})", "not json"}) {
        SCOPED_TRACE(text);
        KindsDoc doc;
        const std::string before = doc.SerializeDocument(false);
        EXPECT_ANY_THROW(doc.ApplyJson(text));
        EXPECT_EQ(doc.SerializeDocument(false), before);
    }
}

TEST_F(SaveDataTest, WrittenDocumentReadsBackIntoAFreshOne) {
    KindsDoc written;
    written.Int.SetValue(-42);
    // The values sit at the edges of the format: the lowest 64-bit integer, text that needs
    // escapes, a fraction with no exact binary form, a null list element and an empty map key.
    written.Long.SetValue(INT64_MIN);
    written.Text.SetValue("naïve \"quoted\"\n");
    written.Ratio.SetValue(0.1);
    written.Names.Add(std::nullopt);
    written.Counts.Set("", 0);

    KindsDoc read;
    // Indented text goes in and compact text is compared, so layout has no part in the result.
    read.ApplyJson(written.SerializeDocument(true));
    EXPECT_EQ(read.SerializeDocument(false), written.SerializeDocument(false));
}

TEST_F(SaveDataTest, InvalidUtf8TextIsWrittenWithReplacementCharactersInsteadOfFailingTheWrite) {
    KindsDoc doc;
    // The byte 0xFF can't occur in UTF-8. It is written as U+FFFD, the bytes EF BF BD, so one bad
    // string does not block saving the rest of the document.
    doc.Text.SetValue("ok\xff");
    EXPECT_EQ(doc.SerializeDocument(false),
              "{\"Int\":5,\"Long\":6,\"Text\":\"ok\xEF\xBF\xBD\",\"Flag\":true,\"Ratio\":0.5,\"Names\":[\"a\",\"b\"],"
              "\"Counts\":{\"x\":1,\"y\":2},\"Ref\":\"DupDoc\"}");
}

TEST_F(SaveDataTest, EveryChangeRaisesOnDirtyAlsoWhenAlreadyDirtyUntilCleared) {
    KindsDoc doc;
    doc.Entries();
    int dirtied = 0;
    doc.OnDirty().Add([&] { ++dirtied; });

    doc.Int.SetValue(1);
    doc.Int.SetValue(2);
    // Both changes count, although the first had already made the document dirty.
    EXPECT_EQ(dirtied, 2);
    EXPECT_TRUE(doc.IsDirty());

    doc.ClearDirty();
    EXPECT_FALSE(doc.IsDirty());
    // Clearing resets the flag but keeps the handlers, so this change takes the count from 2 to 3.
    doc.Names.Add("c");
    EXPECT_EQ(dirtied, 3);
    EXPECT_TRUE(doc.IsDirty());
}

TEST_F(SaveDataTest, FieldsMarkTheirDocumentOnlyOnceItHasDiscoveredThem) {
    KindsDoc doc;
    int changed = 0;
    doc.Int.OnValueChanged().Add([&](std::int32_t) { ++changed; });
    doc.Int.SetValue(9);
    // A field's own handlers work without a document behind it; only the dirty mark needs an
    // owner.
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_EQ(doc.Int.Owner(), nullptr);

    // Writing discovers the fields as a side effect, which gives Int its owner for the next
    // change.
    doc.SerializeDocument(false);
    doc.Int.SetValue(10);
    EXPECT_TRUE(doc.IsDirty());
}

}  // namespace
