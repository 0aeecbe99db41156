/*
 * Registers a field with its document and passes its changes on to the document that bound it.
 */
#include "framework/save/SaveField.h"

#include "framework/save/SaveData.h"

namespace halvicorn {

SaveField::SaveField(SaveData& document, std::string name, SaveAttribute attribute)
    : name_(std::move(name)), attributeKey_(std::move(attribute.Key)) {
    document.Declare(*this);
}

void SaveField::MarkDirty() {
    if (owner_) owner_->MarkDirty();
}

void SaveField::FlagOwnerDirty() {
    // Raises no OnDirty, unlike MarkDirty().
    if (owner_) owner_->FlagDirty();
}

}  // namespace halvicorn
