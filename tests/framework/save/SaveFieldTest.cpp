/*
 * These tests pin what a single field operation tells its listeners and its document. A recording
 * document turns each notification into a line of text, so the expected lists check the order as
 * well as the content: the field's specific events, then its general change event, then the
 * document's dirty mark. Operations that change nothing or fail must leave no line. The recorder
 * seeds its fields and discovers them before it subscribes, so each case starts with an empty
 * record and an unmarked document.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/save/SaveData.h"
#include "framework/save/SaveDictionary.h"
#include "framework/save/SaveField.h"
#include "framework/save/SaveList.h"
#include "framework/save/SaveRef.h"
#include "framework/save/SaveValue.h"
#include "support/EngineTest.h"

namespace {

using namespace halvicorn;
using SaveFieldTest = testing_support::EngineTest;

// It serves as a reference target; its key "Other" is the text a reference to it stores.
class OtherDoc : public SaveData {
public:
    std::string Key() const override { return "Other"; }
};

// A bound document whose every notification is recorded in raise order.
class RecordedDoc : public SaveData {
public:
    SaveValue<std::int32_t> Level{*this, "Level", 1};
    SaveValue<SaveText> Name{*this, "Name"};
    SaveList<std::string> Tags{*this, "Tags"};
    SaveDictionary<std::string, std::int32_t> Counts{*this, "Counts"};
    SaveRef<OtherDoc> Friend{*this, "Friend"};

    std::vector<std::string> calls;

    // The order matters here: seeding comes before discovery and before the handlers, so it
    // neither marks the document nor appears in calls. Seeding later would put extra lines into
    // each expected list.
    RecordedDoc() {
        Tags.Add("a");
        Tags.Add("b");
        Counts.Set("x", 1);
        // Binds the fields to this document; without it no change below would lead to "dirty".
        Entries();
        OnDirty().Add([this] { calls.push_back("dirty"); });
        Level.OnValueChanged().Add([this](int v) { calls.push_back("Level " + std::to_string(v)); });
        Level.OnValueChangedFromTo().Add(
            [this](int from, int to) { calls.push_back("Level " + std::to_string(from) + "->" + std::to_string(to)); });
        Name.OnValueChanged().Add([this](const SaveText& v) { calls.push_back("Name " + v.value_or("<none>")); });
        Name.OnValueChangedFromTo().Add([this](const SaveText& from, const SaveText& to) {
            calls.push_back("Name " + from.value_or("<none>") + "->" + to.value_or("<none>"));
        });
        Tags.OnAdded().Add([this](const std::string& v) { calls.push_back("Tags added " + v); });
        Tags.OnRemoved().Add([this](const std::string& v) { calls.push_back("Tags removed " + v); });
        Tags.OnChanged().Add([this] { calls.push_back("Tags changed"); });
        Counts.OnAdded().Add(
            [this](const std::string& k, int v) { calls.push_back("Counts added " + k + "=" + std::to_string(v)); });
        Counts.OnRemoved().Add([this](const std::string& k) { calls.push_back("Counts removed " + k); });
        Counts.OnChanged().Add([this] { calls.push_back("Counts changed"); });
        Friend.OnChanged().Add([this] { calls.push_back("Friend changed"); });
    }
};

TEST_F(SaveFieldTest, ChangesRaiseTheFieldsNotificationsThenMarkTheDocument) {
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(RecordedDoc&)> change;
        Calls calls;
    };
    const OtherDoc other;
    // Values and collections differ on equal input: setting a value to what it holds does nothing,
    // but setting a list item or map entry to an equal one still raises the change and marks the
    // document. Clearing raises one change without a removal per item. DisplayValueSync repeats
    // the current value to OnValueChanged listeners only, without marking the document. A
    // reference to an empty key differs from no reference, so going from none to "" is a change.
    const Case cases[] = {
        {"value", [](RecordedDoc& d) { d.Level.SetValue(3); }, {"Level 3", "Level 1->3", "dirty"}},
        {"same value", [](RecordedDoc& d) { d.Level.SetValue(1); }, {}},
        {"text none to empty", [](RecordedDoc& d) { d.Name.SetValue(""); }, {"Name ", "Name <none>->", "dirty"}},
        {"text none to none", [](RecordedDoc& d) { d.Name.SetValue(std::nullopt); }, {}},
        {"display sync", [](RecordedDoc& d) { d.Level.DisplayValueSync(); }, {"Level 1"}},
        {"list add", [](RecordedDoc& d) { d.Tags.Add("c"); }, {"Tags added c", "Tags changed", "dirty"}},
        {"list insert", [](RecordedDoc& d) { d.Tags.Insert(0, "z"); }, {"Tags added z", "Tags changed", "dirty"}},
        {"list set equal item", [](RecordedDoc& d) { d.Tags.Set(0, "a"); }, {"Tags changed", "dirty"}},
        {"list remove",
         [](RecordedDoc& d) { EXPECT_TRUE(d.Tags.Remove("b")); },
         {"Tags removed b", "Tags changed", "dirty"}},
        {"list remove absent", [](RecordedDoc& d) { EXPECT_FALSE(d.Tags.Remove("q")); }, {}},
        {"list remove at", [](RecordedDoc& d) { d.Tags.RemoveAt(0); }, {"Tags removed a", "Tags changed", "dirty"}},
        {"list clear", [](RecordedDoc& d) { d.Tags.Clear(); }, {"Tags changed", "dirty"}},
        {"empty list clear",
         [](RecordedDoc& d) {
             // The list has two tags to start with, so it is emptied first and the traces of that
             // are wiped; the second Clear is the one under test.
             d.Tags.Clear();
             d.calls.clear();
             // The flag has to be reset along with the record, as the loop expects an unmarked
             // document when calls is empty.
             d.ClearDirty();
             d.Tags.Clear();
         },
         {}},
        {"map set new key",
         [](RecordedDoc& d) { d.Counts.Set("y", 2); },
         {"Counts added y=2", "Counts changed", "dirty"}},
        {"map set same value", [](RecordedDoc& d) { d.Counts.Set("x", 1); }, {"Counts changed", "dirty"}},
        {"map add", [](RecordedDoc& d) { d.Counts.Add("y", 5); }, {"Counts added y=5", "Counts changed", "dirty"}},
        {"map remove",
         [](RecordedDoc& d) { EXPECT_TRUE(d.Counts.Remove("x")); },
         {"Counts removed x", "Counts changed", "dirty"}},
        {"map remove absent", [](RecordedDoc& d) { EXPECT_FALSE(d.Counts.Remove("q")); }, {}},
        {"map clear", [](RecordedDoc& d) { d.Counts.Clear(); }, {"Counts changed", "dirty"}},
        {"empty map clear",
         [](RecordedDoc& d) {
             d.Counts.Clear();
             d.calls.clear();
             d.ClearDirty();
             d.Counts.Clear();
         },
         {}},
        {"ref set", [&](RecordedDoc& d) { d.Friend.Set(&other); }, {"Friend changed", "dirty"}},
        {"ref to empty key", [](RecordedDoc& d) { d.Friend.SetTargetKey(""); }, {"Friend changed", "dirty"}},
        {"ref cleared while none", [](RecordedDoc& d) { d.Friend.Clear(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedDoc doc;
        c.change(doc);
        EXPECT_EQ(doc.calls, c.calls);
        // The expected list decides the flag too: the document must be dirty exactly when the last
        // line is "dirty". For the display sync, whose list is just "Level 1", it must stay
        // unmarked.
        EXPECT_EQ(doc.IsDirty(), !c.calls.empty() && c.calls.back() == "dirty");
    }
}

TEST_F(SaveFieldTest, FailedOperationsRaiseAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(RecordedDoc&)> change;
    };
    // Two tags are seeded, so index 2 is the first one past the end for reading, setting and
    // removing; the insert uses 3. Add refuses the present key "x", where Set would overwrite it.
    const Case cases[] = {
        {"list read past end", [](RecordedDoc& d) { (void)d.Tags[2]; }},
        {"list set past end", [](RecordedDoc& d) { d.Tags.Set(2, "c"); }},
        {"list insert past end", [](RecordedDoc& d) { d.Tags.Insert(3, "c"); }},
        {"list remove at past end", [](RecordedDoc& d) { d.Tags.RemoveAt(2); }},
        {"map read absent key", [](RecordedDoc& d) { (void)d.Counts["q"]; }},
        {"map add present key", [](RecordedDoc& d) { d.Counts.Add("x", 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedDoc doc;
        const std::string before = doc.SerializeDocument(false);
        // The loop accepts std::logic_error or a type derived from it, such as std::out_of_range.
        EXPECT_THROW(c.change(doc), std::logic_error);
        EXPECT_TRUE(doc.calls.empty());
        EXPECT_FALSE(doc.IsDirty());
        EXPECT_EQ(doc.SerializeDocument(false), before);
    }
}

TEST_F(SaveFieldTest, ThrowingHandlerStillLeavesTheChangeMarkedForSaving) {
    RecordedDoc doc;
    doc.Level.OnValueChanged().Add([](int) { throw std::runtime_error("view gone"); });
    // The exception reaches the caller, yet the new value stays and the document is still marked.
    // Without that mark a failing view could cost the player the change at the next save.
    EXPECT_THROW(doc.Level.SetValue(7), std::runtime_error);
    EXPECT_EQ(doc.Level.Value(), 7);
    EXPECT_TRUE(doc.IsDirty());
}

TEST_F(SaveFieldTest, ListAndMapReadsPassThrough) {
    RecordedDoc doc;
    doc.Tags.Add("a");
    EXPECT_EQ(doc.Tags.Count(), 3u);
    // The tags are now "a", "b", "a"; the lookup gives the first match, 0 and not 2.
    EXPECT_EQ(doc.Tags.IndexOf("a"), 0u);
    EXPECT_EQ(doc.Tags.IndexOf("q"), std::nullopt);
    EXPECT_TRUE(doc.Tags.Contains("b"));
    EXPECT_EQ(std::vector<std::string>(doc.Tags.begin(), doc.Tags.end()), (std::vector<std::string>{"a", "b", "a"}));

    doc.Counts.Set("w", 4);
    int value = 0;
    EXPECT_TRUE(doc.Counts.TryGetValue("w", value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(doc.Counts.TryGetValue("q", value));
    // Contains compares key and value together, so "x" with 2 is absent although the key exists.
    EXPECT_TRUE(doc.Counts.Contains("x", 1));
    EXPECT_FALSE(doc.Counts.Contains("x", 2));
    EXPECT_TRUE(doc.Counts.ContainsKey("x"));
    // "w" was added after "x" but comes first, so the keys run in sorted order and not in order of
    // insertion.
    EXPECT_EQ(std::vector<std::string>(doc.Counts.Keys().begin(), doc.Counts.Keys().end()),
              (std::vector<std::string>{"w", "x"}));
    doc.Counts.Remove("w");
    EXPECT_EQ(std::vector<int>(doc.Counts.Values().begin(), doc.Counts.Values().end()), std::vector<int>{1});
}

TEST_F(SaveFieldTest, ReferenceWrittenWithoutTargetReadsBackAsEmptyKey) {
    RecordedDoc written;
    const OtherDoc other;
    written.Friend.Set(&other);
    EXPECT_EQ(written.Friend.TargetKey(), "Other");
    written.Friend.Set(nullptr);
    // Setting a null document removes the target altogether, which in memory is distinct from an
    // empty key.
    EXPECT_EQ(written.Friend.TargetKey(), std::nullopt);

    RecordedDoc read;
    read.ApplyJson(written.SerializeDocument(false));
    // The distinction does not outlive a save: no target comes back as an empty key. Code that
    // asks whether a loaded reference is set has to treat both as unset.
    EXPECT_EQ(read.Friend.TargetKey(), "");
}

}  // namespace
