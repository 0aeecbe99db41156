#pragma once
// Base of the save documents. A document declares its fields as members, each given
// `*this` and its name:
//
//   class PlayerData : public halvicorn::SaveData {
//   public:
//       halvicorn::SaveValue<std::int32_t> Level{*this, "Level", 1};
//       halvicorn::SaveList<halvicorn::SaveText> Tags{*this, "Tags"};
//   };
//
// Members are constructed in declaration order with base-class members first, which is
// the document's field order and the property order of its JSON.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/save/SaveCodec.h"

namespace halvicorn {

class SaveField;

// What applying a file's text to a document found.
enum class SaveApplyResult {
    Applied,       // every property that names a field applied, and at least one did
    Blank,         // empty or white-space text: nothing applied
    NoKnownField,  // one JSON object, but none of its properties names a field of the document
    FieldFailed,   // a property failed to apply (logged); the others applied
};

class SaveData {
public:
    struct FieldEntry {
        std::string Key;
        SaveField* Field;
    };

    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;
    virtual ~SaveData() = default;

    // The document's key, which names its file; by default TypeName().
    virtual std::string Key() const;
    // Short name of the document's type, without namespace ("PlayerData").
    std::string TypeName() const;
    // Whether a field changed since the last load attempt or successful write.
    bool IsDirty() const { return isDirty_; }
    // Advances whenever the dirty flag is set, so a write that took frames can tell whether the
    // document changed while it was being written.
    std::uint64_t ChangeStamp() const { return changeStamp_; }

    // Raised after every load attempt, successful or not.
    engine::Event<>& OnLoaded() { return onLoaded_; }
    // Raised after every successful write.
    engine::Event<>& OnSaved() { return onSaved_; }
    // Raised on every field change, also while already dirty.
    engine::Event<>& OnDirty() { return onDirty_; }

    // --- For the save system and the file layer ---

    // The fields in document order, discovered on first use; a field whose key is taken is left out.
    const std::vector<FieldEntry>& Entries();
    // Sets the dirty flag, then raises OnDirty.
    void MarkDirty();
    // After a load attempt, a successful write or a delete.
    void ClearDirty() { isDirty_ = false; }
    // Raise OnLoaded / OnSaved; a handler's error reaches the caller.
    void RaiseLoaded() { onLoaded_.Raise(); }
    void RaiseSaved() { onSaved_.Raise(); }

    // One property per entry in document order, named by its key.
    SaveJson ToJson();
    // ToJson as text: indented by two spaces, or compact without any white space.
    std::string SerializeDocument(bool prettyPrint);
    // The JSON object that a document's text holds. Throws engine::JsonTextError for text that is no
    // JSON or nests too deep, SaveFormatError for one JSON value that is not an object.
    static SaveJson ParseDocument(std::string_view text);
    // Applies a document's JSON text field by field without notifying. Empty or white-space
    // text applies nothing. Throws as ParseDocument when the text is not one JSON object (no field
    // changes then); a field whose property fails to apply is logged and the others still load.
    SaveApplyResult ApplyJson(std::string_view text);

protected:
    SaveData() = default;

    // Reads a file's property into its field, throwing when the field cannot take it; ApplyJson logs
    // that as the field's failure. A document overrides it to hold its file to rules of its own, reading
    // through this one.
    virtual void ReadProperty(const FieldEntry& entry, const SaveJson& property);

private:
    friend class SaveField;

    void Declare(SaveField& field) { declared_.push_back(&field); }
    void FlagDirty() {
        isDirty_ = true;
        ++changeStamp_;
    }
    void BuildEntries();

    std::vector<SaveField*> declared_;
    std::optional<std::vector<FieldEntry>> entries_;
    bool isDirty_ = false;
    std::uint64_t changeStamp_ = 0;
    engine::Event<> onLoaded_;
    engine::Event<> onSaved_;
    engine::Event<> onDirty_;
};

}  // namespace halvicorn
