/*
 * Keeps a registry of save documents and moves them between memory and their files. Get ends in
 * Adopt, which registers, takes ownership and loads; the save calls raise the before event,
 * collect the dirty documents, write them one by one through the file layer and pass each result
 * to FinishSave. All of it shares one static State, where the registry points at instances that a
 * second list owns. Event handlers can call back into this code, which is why lists are copied and
 * flags cleared before handlers run.
 */
#include "framework/save/Save.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "platform/files/PosixFileSystem.h"

namespace halvicorn {
namespace {

// Does not own the document. The key is a copy taken at registration, and FindKey compares against
// that copy.
struct Registration {
    std::type_index type;
    std::string key;
    SaveData* document;
};

struct State {
    // At most one per type and per key, in registration order, which is the order of SaveAll.
    std::vector<Registration> registered;
    // Every instance handed out; a deleted one stays alive for its holders.
    std::vector<std::unique_ptr<SaveData>> owned;
    SaveConfig config;
    std::optional<SaveIO> io;
    bool configured = false;
    engine::Event<> onBeforeSave;
    engine::Event<> onAfterSave;
    std::vector<Save::Failure> lastFailures;
    // While holding is true, SaveAll sets saveNoted instead of writing. The note is used up by
    // ReleaseSaves, ReloadAll or SaveAllAsync, whichever comes first.
    bool holding = false;
    bool saveNoted = false;
};

State& S() {
    static State state;
    return state;
}

platform::IFileSystem& MachineFiles() {
    static platform::PosixFileSystem files;
    return files;
}

// A separate list, because an OnSaved handler may call Get and grow the registry during the loop.
// Documents that become dirty after this point wait for the next save unless already listed.
std::vector<SaveData*> DirtyDocuments() {
    std::vector<SaveData*> dirty;
    for (const Registration& entry : S().registered)
        if (entry.document->IsDirty()) dirty.push_back(entry.document);
    return dirty;
}

// After a write: on success the flag is cleared (unless the document changed while it was being
// written) and OnSaved raised. The write's error and an OnSaved handler's error are logged alike;
// only the former is a failed write.
void FinishSave(SaveData& document, const std::exception_ptr& failure, bool changedMeanwhile) {
    // Recorded before the try block, so an OnSaved handler's error, caught below, never counts as
    // a failed write.
    if (failure) S().lastFailures.push_back({document.Key(), engine::ErrorMessage(failure)});
    try {
        // Rethrown to reach the shared catch, which skips ClearDirty and RaiseSaved and so leaves
        // the document dirty.
        if (failure) std::rethrow_exception(failure);
        // Cleared before OnSaved is raised, so a change made by a handler is not wiped and goes
        // out with the next save.
        if (!changedMeanwhile) document.ClearDirty();
        document.RaiseSaved();
    } catch (const std::exception& e) {
        engine::Log::Error("[Halvicorn.Save] Failed to save " + document.Key() + ": " + e.what());
    }
}

}  // namespace

void Save::Configure(SaveConfig config) {
    S().config = std::move(config);
    S().io.reset();
    S().configured = true;
}

SaveIO& Save::IO() {
    State& state = S();
    // Built from the settings at first use and kept until Configure or ResetStatics drops it. A
    // file system given in the settings takes precedence over the machine's.
    if (!state.io) state.io.emplace(state.config, state.config.FileSystem ? *state.config.FileSystem : MachineFiles());
    return *state.io;
}

void Save::EnsureConfigured() {
    if (S().configured) return;
    S().config = SaveConfig{};
    S().configured = true;
}

SaveData* Save::FindType(std::type_index type) {
    for (const Registration& entry : S().registered)
        if (entry.type == type) return entry.document;
    return nullptr;
}

SaveData* Save::FindKey(std::string_view key) {
    if (key.empty()) return nullptr;
    for (const Registration& entry : S().registered)
        if (entry.key == key) return entry.document;
    return nullptr;
}

SaveData* Save::Adopt(std::type_index type, std::unique_ptr<SaveData> document) {
    // Registered before loading, so an OnLoaded handler that calls Get for the same type finds
    // this instance instead of creating a second one. On refusal the unique_ptr destroys the
    // document on return.
    if (!Register(type, *document)) return nullptr;
    SaveData& adopted = *S().owned.emplace_back(std::move(document));
    LoadInto(adopted);
    return &adopted;
}

bool Save::Register(std::type_index type, SaveData& document) {
    std::string key = document.Key();
    auto& registered = S().registered;
    const auto sameKey = std::find_if(registered.begin(), registered.end(),
                                      [&](const Registration& entry) { return entry.key == key; });
    if (sameKey != registered.end() && sameKey->type != type) {
        engine::Log::Error("[Halvicorn.Save] Duplicate SaveData key '" + key + "' for " + document.TypeName() +
                           " and " + sameKey->document->TypeName() + ".");
        return false;
    }
    if (sameKey != registered.end()) *sameKey = {type, std::move(key), &document};
    else registered.push_back({type, std::move(key), &document});
    return true;
}

void Save::LoadInto(SaveData& document) {
    document.Entries();
    try {
        IO().ReadDocument(document);
    } catch (const std::exception& e) {
        engine::Log::Error("[Halvicorn.Save] Failed to load " + document.Key() + ": " + e.what());
    }
    // Runs after a failed read too, so loading alone never leaves a document dirty. It comes
    // before RaiseLoaded, so changes made by a handler still count.
    document.ClearDirty();
    document.RaiseLoaded();
}

void Save::SaveAll() {
    EnsureConfigured();
    if (S().holding) {
        S().saveNoted = true;
        return;
    }
    SaveAllNow();
}

void Save::SaveAllNow() {
    S().lastFailures.clear();
    // Raised before the dirty documents are collected, so what a handler changes here is written
    // in this same save.
    S().onBeforeSave.Raise();
    for (SaveData* document : DirtyDocuments()) SaveOne(*document);
    S().onAfterSave.Raise();
}

engine::Task<void> Save::SaveAllAsync() {
    EnsureConfigured();
    // Dropped at the start, so ReleaseSaves does not repeat this save; a SaveAll noted while the
    // writes below are awaited is kept.
    S().saveNoted = false;
    S().lastFailures.clear();
    S().onBeforeSave.Raise();
    for (SaveData* document : DirtyDocuments()) co_await SaveOneAsync(*document);
    S().onAfterSave.Raise();
}

void Save::SaveOne(SaveData& document) {
    std::exception_ptr failure;
    try {
        IO().WriteDocument(document);
    } catch (...) {
        failure = std::current_exception();
    }
    // The write is synchronous, so there is no gap in which the main thread could change the
    // document, hence false.
    FinishSave(document, failure, false);
}

engine::Task<void> Save::SaveOneAsync(SaveData& document) {
    // Other code may run while the write is awaited. If the stamp reads 7 here and 8 afterwards,
    // the file may lack the newer change, so FinishSave leaves the document dirty.
    const std::uint64_t stamp = document.ChangeStamp();
    std::exception_ptr failure;
    try {
        co_await IO().WriteDocumentAsync(document);
    } catch (...) {
        failure = std::current_exception();
    }
    FinishSave(document, failure, document.ChangeStamp() != stamp);
}

void Save::HoldSaves() { S().holding = true; }

void Save::ReleaseSaves() {
    // The hold ends before the save runs, so a SaveAll called from a handler writes at once
    // instead of being noted.
    if (!std::exchange(S().holding, false)) return;
    if (std::exchange(S().saveNoted, false)) SaveAllNow();
}

void Save::ReloadAll() {
    EnsureConfigured();
    // Uses up the note but leaves the hold in place, so later SaveAll calls are still only noted.
    if (std::exchange(S().saveNoted, false)) SaveAllNow();
    // Copied first, as an OnLoaded handler may register further documents and move the registry's
    // storage.
    std::vector<SaveData*> documents;
    for (const Registration& entry : S().registered) documents.push_back(entry.document);
    for (SaveData* document : documents) LoadInto(*document);
}

void Save::DeleteAndUnregister(SaveData& document) {
    // Comes first because it can throw; the dirty flag and the registration are then untouched.
    IO().DeleteDocument(document.Key());
    document.ClearDirty();
    std::erase_if(S().registered, [&](const Registration& entry) { return entry.document == &document; });
}

const std::vector<Save::Failure>& Save::LastSaveFailures() { return S().lastFailures; }

engine::Event<>& Save::OnBeforeSave() { return S().onBeforeSave; }

engine::Event<>& Save::OnAfterSave() { return S().onAfterSave; }

// Destroys the owned documents, so every pointer handed out by Get or Find is invalid afterwards.
// The registry is emptied along with them, as its entries point at those instances.
void Save::ResetStatics() {
    State& state = S();
    state.registered.clear();
    state.owned.clear();
    state.config = SaveConfig{};
    state.io.reset();
    state.configured = false;
    state.onBeforeSave.Clear();
    state.onAfterSave.Clear();
    state.lastFailures.clear();
    state.holding = false;
    state.saveNoted = false;
}

ENGINE_REGISTER_STATICS(Framework, &Save::ResetStatics);

}  // namespace halvicorn
