// A real save, damaged in every way a disk or a hand can damage it, then taken through a boot: load,
// the first change, save. The boot never crashes or fails to save, and whatever it could not read
// is still somewhere in the data folder afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/json/JsonText.h"
#include "framework/save/Save.h"
#include "framework/save/SaveDictionary.h"
#include "framework/save/SaveList.h"
#include "framework/save/SaveValue.h"
#include "framework/save/detail/CorruptCopies.h"
#include "support/SaveFolderTest.h"

namespace {

namespace fs = std::filesystem;
using namespace halvicorn;

// The kinds of field the game's player document is made of.
class Ledger : public SaveData {
public:
    SaveValue<std::int32_t> Stage{*this, "Stage", 1};
    SaveValue<std::int64_t> LastSeenUnix{*this, "LastSeenUnix"};
    SaveValue<SaveText> GoldBig{*this, "GoldBig"};
    SaveList<SaveText> OwnedSkins{*this, "OwnedSkins"};
    SaveDictionary<std::string, std::int32_t> WeaponLevels{*this, "WeaponLevels"};
    SaveDictionary<std::string, std::int64_t> Cooldowns{*this, "Cooldowns"};
    SaveDictionary<std::string, SaveText> Choices{*this, "Choices"};
    SaveValue<std::int32_t> StarterGranted{*this, "StarterGranted"};
};

struct Variant {
    std::string name;
    std::string bytes;
};

std::vector<Variant> Corruptions(const std::string& original) {
    std::vector<Variant> variants;
    for (std::size_t length = 0; length < original.size(); ++length) {
        variants.push_back({"cut to " + std::to_string(length), original.substr(0, length)});
    }
    std::mt19937 random(20261227);
    for (int flip = 0; flip < 300; ++flip) {
        std::string bytes = original;
        const std::size_t at = random() % bytes.size();
        bytes[at] = static_cast<char>(bytes[at] ^ static_cast<char>(1 + random() % 255));
        variants.push_back({"byte " + std::to_string(at) + " flipped", bytes});
    }
    const SaveJson document = SaveJson::parse(original);
    const SaveJson wrongKinds[] = {nullptr, "x", 1.5, -1, 4294967296, true, SaveJson::array({1}),
                                   SaveJson::object({{"a", SaveJson::array()}})};
    for (const auto& [key, value] : document.items()) {
        for (const SaveJson& wrong : wrongKinds) {
            SaveJson changed = document;
            changed[key] = wrong;
            variants.push_back({key + " = " + wrong.dump(), changed.dump(2)});
        }
        const std::string deep = std::string(10000, '[') + std::string(10000, ']');
        SaveJson placeholder = document;
        placeholder[key] = "@";
        std::string nested = placeholder.dump(2);
        nested.replace(nested.find("\"@\""), 3, deep);
        variants.push_back({key + " nested 10000 deep", nested});
    }
    variants.push_back({"document nested in arrays", std::string(10000, '[') + original + std::string(10000, ']')});
    return variants;
}

class SaveCorruptionSweepTest : public testing_support::SaveFolderTest {
protected:
    // A new process's boot over the file at a Unix second: fresh statics, the load, the change every
    // boot makes, and the save. The save system's log lines.
    std::vector<std::string> Boot(const std::string& file, std::int64_t now) {
        WriteText(path, file);
        engine::WallClock::SetUtcNow(static_cast<double>(now));
        Save::ResetStatics();
        Save::Configure({.PrettyPrint = true});
        engine::LogCapture log;
        Save::Get<Ledger>()->LastSeenUnix.SetValue(now);
        Save::SaveAll();
        return log.Messages();
    }
    // Whether some file in the data folder holds exactly these bytes.
    bool Survives(const std::string& bytes) const {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (entry.is_regular_file() && ReadText(entry.path()) == bytes) return true;
        }
        return false;
    }
    static bool IsOneJsonObject(const std::string& text) {
        const auto json = engine::TryParseJsonText<SaveJson>(text);
        return json && json->is_object();
    }

    fs::path path = SavePath("Ledger");
};

TEST_F(SaveCorruptionSweepTest, EveryDamagedSaveIsKeptAndTheBootStillSaves) {
    std::int64_t now = 1798336200;
    Boot("", now);
    Ledger* ledger = Save::Get<Ledger>();
    ledger->Stage.SetValue(42);
    ledger->StarterGranted.SetValue(1);
    ledger->GoldBig.SetValue("1.25e12");
    ledger->OwnedSkins.Add("skin_default");
    ledger->OwnedSkins.Add(std::nullopt);
    ledger->WeaponLevels.Set("laser", 17);
    ledger->Cooldowns.Set("daily_box", 1798339800);
    ledger->Choices.Set("pilot", "Nova");
    Save::SaveAll();
    const std::string original = *ReadText(path);

    int kept = 0;
    for (const Variant& variant : Corruptions(original)) {
        SCOPED_TRACE(variant.name);
        // A boot a second, as copies are dated to the second.
        const std::vector<std::string> log = Boot(variant.bytes, ++now);
        for (const std::string& line : log) EXPECT_FALSE(line.starts_with("[Halvicorn.Save] Failed to save")) << line;

        const bool unreadable = !IsOneJsonObject(variant.bytes);
        if (unreadable) {
            EXPECT_FALSE(log.empty()) << "an unreadable save loaded without a word";
        }
        if (!log.empty() && !variant.bytes.empty()) {
            EXPECT_TRUE(Survives(variant.bytes));
            ++kept;
        }

        // What the boot wrote loads cleanly.
        engine::LogCapture reload;
        Save::ResetStatics();
        EXPECT_EQ(Save::Get<Ledger>()->LastSeenUnix.Value(), now);
        EXPECT_TRUE(reload.Messages().empty()) << testing::PrintToString(reload.Messages());
    }
    EXPECT_GT(kept, 0);
    int copies = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path())) {
        copies += entry.path().extension() == ".corrupt";
    }
    EXPECT_EQ(copies, static_cast<int>(detail::CorruptCopies::kMaxCopies));
}

}  // namespace
