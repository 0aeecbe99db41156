#pragma once
// The save system: one instance per document type, created, registered and loaded from its file the
// first time it is asked for, and written back by SaveAll when dirty. Main thread only.
//
//   PlayerData* player = halvicorn::Save::Get<PlayerData>();
//   player->Level.SetValue(3);
//   halvicorn::Save::SaveAll();

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/save/SaveConfig.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveIO.h"

namespace halvicorn {

class Save {
public:
    // A document a save could not write, and the write's error.
    struct Failure {
        std::string key;
        std::string reason;
    };

    // Installs the settings (the defaults when none are given) and drops the file layer, so the next
    // file access uses them. Registered documents stay registered and are not reloaded.
    static void Configure(SaveConfig config = {});
    // The file layer of the current settings, built at first use.
    static SaveIO& IO();

    // The one instance of T, created, registered and loaded from its file at the first call. Null when
    // another document type already holds T's key (logged as a duplicate key). Instances live until
    // ResetStatics, also after Delete.
    template <std::derived_from<SaveData> T>
        requires std::default_initializable<T>
    static T* Get() {
        EnsureConfigured();
        if (SaveData* found = FindType(typeid(T))) return static_cast<T*>(found);
        return static_cast<T*>(Adopt(typeid(T), std::make_unique<T>()));
    }
    // The registered document with the key when it is a T; null for an empty or unknown key or
    // another type. Creates and loads nothing.
    template <std::derived_from<SaveData> T>
    static T* Find(std::string_view key) {
        return dynamic_cast<T*>(FindKey(key));
    }

    // Raises OnBeforeSave, writes every document dirty after it in registration order, then raises
    // OnAfterSave. A failed write is logged and the document stays dirty for the next save. An
    // OnBeforeSave handler's error stops the call before anything is written; handlers' errors reach
    // the caller. While saves are held it only notes that it was called.
    static void SaveAll();
    // As SaveAll, with each file written on the file worker, one document after the other. Completes on
    // the main thread after OnAfterSave; faults only with an OnBeforeSave or OnAfterSave handler's error.
    // Never held: it writes what a noted SaveAll would have, so it takes the note over.
    static engine::Task<void> SaveAllAsync();
    // Until ReleaseSaves, SaveAll writes and raises nothing and leaves LastSaveFailures as it is; it
    // only notes the call. For work that runs without yielding a frame and saves several times, as the
    // boot's steps do: their saves become one. Holds do not nest; holding again changes nothing.
    static void HoldSaves();
    // Ends the hold, then runs one SaveAll when a call was noted, reported as any SaveAll. Does nothing
    // when saves are not held.
    static void ReleaseSaves();
    // The documents whose write failed since the last SaveAll or SaveAllAsync began, in save order;
    // empty when it wrote every dirty document. An OnSaved handler's error is no failed write.
    static const std::vector<Failure>& LastSaveFailures();
    // Applies every registered document's file again; fields missing from a file keep their values. A
    // SaveAll noted while saves are held runs first, so the files hold what it would have written.
    static void ReloadAll();
    // Deletes T's document file (creating and loading T first when needed) and unregisters T, so the
    // next Get makes a fresh instance. Throws SaveIoError, leaving T registered, when the file cannot
    // be deleted.
    template <std::derived_from<SaveData> T>
        requires std::default_initializable<T>
    static void Delete() {
        if (T* document = Get<T>()) DeleteAndUnregister(*document);
    }

    // Raised at the start and the end of every SaveAll and SaveAllAsync; unguarded.
    static engine::Event<>& OnBeforeSave();
    static engine::Event<>& OnAfterSave();

    // Forgets every document, the settings, the file layer and the event handlers.
    static void ResetStatics();

private:
    static void EnsureConfigured();
    static SaveData* FindType(std::type_index type);
    static SaveData* FindKey(std::string_view key);
    // Registers and loads a new instance; null, dropping it, when its key is taken by another type.
    static SaveData* Adopt(std::type_index type, std::unique_ptr<SaveData> document);
    static bool Register(std::type_index type, SaveData& document);
    static void LoadInto(SaveData& document);
    static void SaveAllNow();
    static void SaveOne(SaveData& document);
    static engine::Task<void> SaveOneAsync(SaveData& document);
    static void DeleteAndUnregister(SaveData& document);
};

}  // namespace halvicorn
