#pragma once
// The preference store: small integer, float and text values under dotted keys such as
// "Halvicorn.Ads.IsRemoved". Reads and writes go to memory; Flush writes the changes to an SQLite
// file in the data folder in one transaction, committed to its write-ahead log without a disk sync:
// once Flush returns, another connection sees them and a killed process keeps them. The store opens
// at its first use, from the data folder of that moment, and holds one value per key (writing another
// kind replaces it). Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

class Prefs {
public:
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // The value under the key when it holds that kind, otherwise the fallback.
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    // Whether the key holds a value of any kind.
    static bool HasKey(std::string_view key);
    // Removes the key; an absent key is no error.
    static void DeleteKey(std::string_view key);

    // Writes every change since the last flush to the file. On an error (logged) the changes stay
    // in memory and pending, and the next Flush tries again.
    static Status Flush();
    // Number of Flush calls since the last reset, failed ones included.
    static int FlushCount();
    // "Prefs.sqlite" in the data folder.
    static std::filesystem::path FilePath();

    // Closes the store; changes not flushed are dropped, as when the process ends. The next use
    // opens it again.
    static void ResetStatics();
};

}  // namespace platform
