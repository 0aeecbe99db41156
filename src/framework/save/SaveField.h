#pragma once
// Base of the typed save fields. A field registers itself with the document that declares
// it, so a document's fields are known in declaration order, base-class fields first.

#include <string>
#include <utility>

#include "framework/save/SaveCodec.h"
#include "framework/save/SaveData.h"

namespace halvicorn {

// Puts a field into its document's JSON under this key instead of the field's name;
// an empty key keeps the name.
struct SaveAttribute {
    std::string Key;
};

class SaveField {
public:
    SaveField(const SaveField&) = delete;
    SaveField& operator=(const SaveField&) = delete;
    virtual ~SaveField() = default;

    // The field's name as declared; its key unless an attribute gives another.
    const std::string& Name() const { return name_; }
    // The document the field belongs to once that document has discovered its fields; null before.
    SaveData* Owner() const { return owner_; }

protected:
    // `document` is the document whose member this field is; pass `*this` from its declaration.
    SaveField(SaveData& document, std::string name, SaveAttribute attribute);

    // Sets the owner's dirty flag and raises its OnDirty; does nothing without an owner.
    void MarkDirty();

    // Raises the field's own notifications, then marks the owner dirty. The flag is set
    // before the handlers run, so a throwing handler cannot leave a change unsaved.
    template <typename RaiseOwn>
    void NotifyChanged(RaiseOwn&& raiseOwn) {
        FlagOwnerDirty();
        std::forward<RaiseOwn>(raiseOwn)();
        MarkDirty();
    }

private:
    friend class SaveData;

    void Bind(SaveData& owner) { owner_ = &owner; }
    void FlagOwnerDirty();
    // The field's content as JSON; null for none.
    virtual SaveJson SerializePayload() const = 0;
    // Replaces the content with the payload without notifying; throws when the payload
    // has the wrong form, after which the field holds what its type documents.
    virtual void DeserializePayload(const SaveJson& payload) = 0;

    std::string name_;
    std::string attributeKey_;
    SaveData* owner_ = nullptr;
};

}  // namespace halvicorn
