/*
 * Turns a document's fields into one JSON object and back. Fields queue themselves in declared_
 * while the document is constructed; the first call of Entries() binds them to the document and
 * settles their keys, and both writing and loading then walk that list. Loading parses the whole
 * text before it touches a field, then applies the properties one at a time, so a bad property
 * costs only its own field.
 */
#include "framework/save/SaveData.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/json/JsonText.h"
#include "framework/save/SaveField.h"

namespace halvicorn {

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

}  // namespace

std::string SaveData::Key() const { return TypeName(); }

std::string SaveData::TypeName() const { return engine::ShortTypeName(typeid(*this)); }

const std::vector<SaveData::FieldEntry>& SaveData::Entries() {
    // Built late because the fields register from their constructors, one after another, while the
    // document is still being constructed. Until this runs the fields have no owner, so their
    // changes set no dirty flag.
    if (!entries_) BuildEntries();
    return *entries_;
}

void SaveData::BuildEntries() {
    entries_.emplace();
    for (SaveField* field : declared_) {
        // Bound before the key check: a field left out as a duplicate still marks the document.
        field->Bind(*this);
        const std::string& key = field->attributeKey_.empty() ? field->name_ : field->attributeKey_;
        // The first declared field wins: of two fields with the key "Level", the later one is
        // neither written nor loaded.
        const bool taken = std::any_of(entries_->begin(), entries_->end(),
                                       [&](const FieldEntry& entry) { return entry.Key == key; });
        if (taken) {
            engine::Log::Error("[Halvicorn.Save] Duplicate field key '" + key + "' in " + TypeName() + ". Field '" +
                               field->name_ + "' will be ignored.");
            continue;
        }
        entries_->push_back({key, field});
    }
}

void SaveData::MarkDirty() {
    // A change through SaveField::NotifyChanged flags once before its handlers and once here, so
    // the stamp goes up by at least two; compare stamps for equality, not as a count of changes.
    FlagDirty();
    if (!onDirty_.Empty()) onDirty_.Raise();
}

SaveJson SaveData::ToJson() {
    SaveJson object = SaveJson::object();
    for (const FieldEntry& entry : Entries()) object[entry.Key] = entry.Field->SerializePayload();
    return object;
}

std::string SaveData::SerializeDocument(bool prettyPrint) {
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the whole save.
    return ToJson().dump(prettyPrint ? 2 : -1, ' ', false, SaveJson::error_handler_t::replace);
}

SaveJson SaveData::ParseDocument(std::string_view text) {
    SaveJson root = engine::ParseJsonText<SaveJson>(text);
    if (!root.is_object()) throw SaveFormatError("save text is not a JSON object but " + detail::DescribeJson(root));
    return root;
}

SaveApplyResult SaveData::ApplyJson(std::string_view text) {
    if (IsBlank(text)) return SaveApplyResult::Blank;
    const SaveJson root = ParseDocument(text);
    bool anyKnown = false;
    bool failed = false;
    for (const FieldEntry& entry : Entries()) {
        const auto property = root.find(entry.Key);
        // A field the text does not mention keeps its present value.
        if (property == root.end()) continue;
        anyKnown = true;
        try {
            ReadProperty(entry, *property);
        } catch (const std::exception& e) {
            failed = true;
            engine::Log::Error("[Halvicorn.Save] Failed to load field '" + entry.Key + "' in " + Key() + ": " +
                               e.what());
        }
    }
    if (failed) return SaveApplyResult::FieldFailed;
    // A document without fields has nothing to find.
    if (!anyKnown && !Entries().empty()) return SaveApplyResult::NoKnownField;
    return SaveApplyResult::Applied;
}

void SaveData::ReadProperty(const FieldEntry& entry, const SaveJson& property) {
    entry.Field->DeserializePayload(property);
}

}  // namespace halvicorn
