#include "core/data/GameDataJson.h"

#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

#include "core/data/CsvRowUtil.h"
#include "core/data/rows/BossRow.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/ContentPatternRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/DailyCheckRow.h"
#include "core/data/rows/EngineRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/IAPRow.h"
#include "core/data/rows/InvasionRow.h"
#include "core/data/rows/LeaderboardRow.h"
#include "core/data/rows/MedalRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/data/rows/MonsterStatRow.h"
#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/data/rows/PassSeasonRewardRow.h"
#include "core/data/rows/SkinRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/data/rows/TrainingCoinRow.h"
#include "core/data/rows/TrainingUpgradeRow.h"
#include "core/data/rows/UpgradeRow.h"
#include "core/data/rows/WeaponRow.h"
namespace quorbit::GameDataJson {
namespace {

template <typename Row>
using Member = std::variant<std::string Row::*, int Row::*, float Row::*, bool Row::*, BigNumber Row::*,
                            engine::Decimal Row::*, WeaponGrade Row::*, WeaponType Row::*, std::vector<int> Row::*>;

template <typename Row>
struct Field {
    std::string_view name;
    Member<Row> member;
};

template <typename Row>
std::span<const Field<Row>> Fields();

// Scalars are read through their text with the same cell readers as CSV.
std::string ScalarText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

void Assign(std::string& field, const nlohmann::json& value) { field = ScalarText(value); }
void Assign(int& field, const nlohmann::json& value) { field = CsvRowUtil::ParseInt(ScalarText(value)); }
void Assign(float& field, const nlohmann::json& value) { field = CsvRowUtil::ParseFloat(ScalarText(value)); }
void Assign(bool& field, const nlohmann::json& value) { field = CsvRowUtil::ParseBool(ScalarText(value)); }
void Assign(BigNumber& field, const nlohmann::json& value) { field = CsvRowUtil::ParseBigNumber(ScalarText(value)); }
void Assign(engine::Decimal& field, const nlohmann::json& value) {
    field = CsvRowUtil::ParseDecimal(ScalarText(value));
}
void Assign(WeaponGrade& field, const nlohmann::json& value) {
    field = CsvRowUtil::ParseEnum(ScalarText(value), WeaponGrade{});
}
void Assign(WeaponType& field, const nlohmann::json& value) {
    field = CsvRowUtil::ParseEnum(ScalarText(value), WeaponType{});
}
void Assign(std::vector<int>& field, const nlohmann::json& value) {
    field.clear();
    if (!value.is_array()) return;
    for (const auto& element : value) field.push_back(CsvRowUtil::ParseInt(ScalarText(element)));
}

template <typename Row>
void ReadRow(const nlohmann::json& object, Row& row) {
    for (const auto& [key, value] : object.items()) {
        for (const Field<Row>& field : Fields<Row>()) {
            if (!detail::EqualsIgnoringCase(key, field.name)) continue;
            std::visit([&](auto member) { Assign(row.*member, value); }, field.member);
            break;
        }
    }
}

template <>
std::span<const Field<BossRow>> Fields<BossRow>() {
    static const Field<BossRow> fields[] = {
        {"Level", &BossRow::Level},         {"BossType", &BossRow::BossType}, {"BossHp", &BossRow::BossHp},
        {"LimitTime", &BossRow::LimitTime}, {"Reward", &BossRow::Reward},
    };
    return fields;
}

template <>
std::span<const Field<ChallengeRow>> Fields<ChallengeRow>() {
    static const Field<ChallengeRow> fields[] = {
        {"Stage", &ChallengeRow::Stage},
        {"StageKey", &ChallengeRow::StageKey},
        {"Wave", &ChallengeRow::Wave},
        {"Enemy1Value", &ChallengeRow::Enemy1Value},
        {"Enemy2Value", &ChallengeRow::Enemy2Value},
        {"Enemy3Value", &ChallengeRow::Enemy3Value},
        {"EnemyType", &ChallengeRow::EnemyType},
        {"LimitTime", &ChallengeRow::LimitTime},
        {"ClearReward", &ChallengeRow::ClearReward},
        {"FormationIds", &ChallengeRow::FormationIds},
        {"BossFormationId", &ChallengeRow::BossFormationId},
    };
    return fields;
}

template <>
std::span<const Field<ContentPatternRow>> Fields<ContentPatternRow>() {
    static const Field<ContentPatternRow> fields[] = {
        {"Content", &ContentPatternRow::Content},
        {"PatternMode", &ContentPatternRow::PatternMode},
        {"RequiresWaveSheet", &ContentPatternRow::RequiresWaveSheet},
        {"Columns", &ContentPatternRow::Columns},
        {"Rows", &ContentPatternRow::Rows},
        {"RefillDuration", &ContentPatternRow::RefillDuration},
        {"HoldViewportY", &ContentPatternRow::HoldViewportY},
        {"FailViewportY", &ContentPatternRow::FailViewportY},
        {"MoveSpeed", &ContentPatternRow::MoveSpeed},
        {"IntroDistance", &ContentPatternRow::IntroDistance},
        {"IntroDuration", &ContentPatternRow::IntroDuration},
        {"ColumnSpacingScale", &ContentPatternRow::ColumnSpacingScale},
        {"VisibleHeightScale", &ContentPatternRow::VisibleHeightScale},
        {"BufferedTopViewportY", &ContentPatternRow::BufferedTopViewportY},
        {"Notes", &ContentPatternRow::Notes},
    };
    return fields;
}

template <>
std::span<const Field<ContentRow>> Fields<ContentRow>() {
    static const Field<ContentRow> fields[] = {
        {"Content", &ContentRow::Content},
        {"DesignNameKo", &ContentRow::DesignNameKo},
        {"DesignNameEn", &ContentRow::DesignNameEn},
        {"DisplayKey", &ContentRow::DisplayKey},
        {"UnlockStage", &ContentRow::UnlockStage},
        {"TimeLimit", &ContentRow::TimeLimit},
        {"TargetCount", &ContentRow::TargetCount},
        {"EntryLimit", &ContentRow::EntryLimit},
        {"AdEntryLimit", &ContentRow::AdEntryLimit},
        {"PackageEntryLimit", &ContentRow::PackageEntryLimit},
        {"RewardCurrency", &ContentRow::RewardCurrency},
        {"RewardAmount", &ContentRow::RewardAmount},
        {"RewardAdMultiplier", &ContentRow::RewardAdMultiplier},
        {"SuccessRule", &ContentRow::SuccessRule},
        {"ConsumesEntryOnEnd", &ContentRow::ConsumesEntryOnEnd},
        {"MovementRule", &ContentRow::MovementRule},
        {"Notes", &ContentRow::Notes},
    };
    return fields;
}

template <>
std::span<const Field<DailyCheckRow>> Fields<DailyCheckRow>() {
    static const Field<DailyCheckRow> fields[] = {
        {"Day", &DailyCheckRow::Day},
        {"Reward", &DailyCheckRow::Reward},
        {"Count", &DailyCheckRow::Count},
    };
    return fields;
}

template <>
std::span<const Field<EngineRow>> Fields<EngineRow>() {
    static const Field<EngineRow> fields[] = {
        {"Name", &EngineRow::Name},           {"Localize", &EngineRow::Localize},
        {"Grade", &EngineRow::Grade},         {"GoldMultiplier", &EngineRow::GoldMultiplier},
        {"MoveSpeed", &EngineRow::MoveSpeed},
    };
    return fields;
}

template <>
std::span<const Field<FormationGridRow>> Fields<FormationGridRow>() {
    static const Field<FormationGridRow> fields[] = {
        {"FormationId", &FormationGridRow::FormationId},
        {"Canvas", &FormationGridRow::Canvas},
        {"Scale", &FormationGridRow::Scale},
        {"Row", &FormationGridRow::Row},
        {"Cells", &FormationGridRow::Cells},
    };
    return fields;
}

template <>
std::span<const Field<IAPRow>> Fields<IAPRow>() {
    static const Field<IAPRow> fields[] = {
        {"Placement", &IAPRow::Placement},     {"ProductId", &IAPRow::ProductId}, {"Contents", &IAPRow::Contents},
        {"ProductType", &IAPRow::ProductType}, {"Rewards", &IAPRow::Rewards},     {"Note", &IAPRow::Note},
    };
    return fields;
}

template <>
std::span<const Field<InvasionRow>> Fields<InvasionRow>() {
    static const Field<InvasionRow> fields[] = {
        {"Stage", &InvasionRow::Stage},
        {"MonsterType", &InvasionRow::MonsterType},
        {"MonsterValue", &InvasionRow::MonsterValue},
        {"MonsterHp", &InvasionRow::MonsterHp},
        {"MonsterSpeed", &InvasionRow::MonsterSpeed},
        {"MonsterCount", &InvasionRow::MonsterCount},
        {"RewardValue", &InvasionRow::RewardValue},
    };
    return fields;
}

template <>
std::span<const Field<LeaderboardRow>> Fields<LeaderboardRow>() {
    static const Field<LeaderboardRow> fields[] = {
        {"LeaderboardId", &LeaderboardRow::LeaderboardId},
        {"ScoreType", &LeaderboardRow::ScoreType},
        {"ScoreOrder", &LeaderboardRow::ScoreOrder},
        {"ResetCycle", &LeaderboardRow::ResetCycle},
        {"SeasonId", &LeaderboardRow::SeasonId},
        {"MinimumSubmitScore", &LeaderboardRow::MinimumSubmitScore},
        {"PageSize", &LeaderboardRow::PageSize},
        {"RewardGroupId", &LeaderboardRow::RewardGroupId},
        {"TitleLocalizeKey", &LeaderboardRow::TitleLocalizeKey},
        {"DescriptionLocalizeKey", &LeaderboardRow::DescriptionLocalizeKey},
        {"DesignStatus", &LeaderboardRow::DesignStatus},
        {"DesignerNote", &LeaderboardRow::DesignerNote},
    };
    return fields;
}

template <>
std::span<const Field<MedalRow>> Fields<MedalRow>() {
    static const Field<MedalRow> fields[] = {
        {"Name", &MedalRow::Name},
        {"Localize", &MedalRow::Localize},
        {"Grade", &MedalRow::Grade},
        {"CritChance", &MedalRow::CritChance},
        {"CritMultiplier", &MedalRow::CritMultiplier},
    };
    return fields;
}

template <>
std::span<const Field<MilkyWayRow>> Fields<MilkyWayRow>() {
    static const Field<MilkyWayRow> fields[] = {
        {"Stage", &MilkyWayRow::Stage},
        {"TargetCount", &MilkyWayRow::TargetCount},
        {"SplitCount", &MilkyWayRow::SplitCount},
        {"Hp", &MilkyWayRow::Hp},
        {"Stone1Count", &MilkyWayRow::Stone1Count},
        {"Stone2Count", &MilkyWayRow::Stone2Count},
        {"Stone1Reward", &MilkyWayRow::Stone1Reward},
        {"Stone2Reward", &MilkyWayRow::Stone2Reward},
    };
    return fields;
}

template <>
std::span<const Field<MonsterStatRow>> Fields<MonsterStatRow>() {
    static const Field<MonsterStatRow> fields[] = {
        {"Chapter", &MonsterStatRow::Chapter},
        {"Monster1Hp", &MonsterStatRow::Monster1Hp},
        {"Monster1DropGold", &MonsterStatRow::Monster1DropGold},
        {"Monster1Skin", &MonsterStatRow::Monster1Skin},
        {"Monster2Hp", &MonsterStatRow::Monster2Hp},
        {"Monster2DropGold", &MonsterStatRow::Monster2DropGold},
        {"Monster2Skin", &MonsterStatRow::Monster2Skin},
        {"Monster3Hp", &MonsterStatRow::Monster3Hp},
        {"Monster3DropGold", &MonsterStatRow::Monster3DropGold},
        {"Monster3Skin", &MonsterStatRow::Monster3Skin},
        {"BossHp", &MonsterStatRow::BossHp},
    };
    return fields;
}

template <>
std::span<const Field<PassSeasonQuestRow>> Fields<PassSeasonQuestRow>() {
    static const Field<PassSeasonQuestRow> fields[] = {
        {"QuestNumber", &PassSeasonQuestRow::QuestNumber},
        {"QuestType", &PassSeasonQuestRow::QuestType},
        {"QuestCount", &PassSeasonQuestRow::QuestCount},
        {"RewardType", &PassSeasonQuestRow::RewardType},
        {"RewardCount", &PassSeasonQuestRow::RewardCount},
        {"GetAgain", &PassSeasonQuestRow::GetAgain},
        {"IsVip", &PassSeasonQuestRow::IsVip},
        {"Description", &PassSeasonQuestRow::Description},
        {"Localize", &PassSeasonQuestRow::Localize},
        {"GetAgainRewardCount", &PassSeasonQuestRow::GetAgainRewardCount},
    };
    return fields;
}

template <>
std::span<const Field<PassSeasonRewardRow>> Fields<PassSeasonRewardRow>() {
    static const Field<PassSeasonRewardRow> fields[] = {
        {"PassLevel", &PassSeasonRewardRow::PassLevel}, {"NeedExp", &PassSeasonRewardRow::NeedExp},
        {"Reward", &PassSeasonRewardRow::Reward},       {"RewardCount", &PassSeasonRewardRow::RewardCount},
        {"RewardVip", &PassSeasonRewardRow::RewardVip}, {"RewardVipCount", &PassSeasonRewardRow::RewardVipCount},
    };
    return fields;
}

template <>
std::span<const Field<SkinRow>> Fields<SkinRow>() {
    static const Field<SkinRow> fields[] = {
        {"Name", &SkinRow::Name},         {"Localize", &SkinRow::Localize},
        {"Cost", &SkinRow::Cost},         {"Damage", &SkinRow::Damage},
        {"CoolDown", &SkinRow::CoolDown}, {"GoldMultiplier", &SkinRow::GoldMultiplier},
        {"CatIndex", &SkinRow::CatIndex}, {"FaceIndex", &SkinRow::FaceIndex},
    };
    return fields;
}

template <>
std::span<const Field<StageWaveRow>> Fields<StageWaveRow>() {
    static const Field<StageWaveRow> fields[] = {
        {"Stage", &StageWaveRow::Stage},
        {"Wave", &StageWaveRow::Wave},
        {"FormationIds", &StageWaveRow::FormationIds},
        {"BossFormationId", &StageWaveRow::BossFormationId},
    };
    return fields;
}

template <>
std::span<const Field<TrainingCoinRow>> Fields<TrainingCoinRow>() {
    static const Field<TrainingCoinRow> fields[] = {
        {"World", &TrainingCoinRow::World},
        {"Stage", &TrainingCoinRow::Stage},
        {"GetCoin", &TrainingCoinRow::GetCoin},
    };
    return fields;
}

template <>
std::span<const Field<TrainingUpgradeRow>> Fields<TrainingUpgradeRow>() {
    static const Field<TrainingUpgradeRow> fields[] = {
        {"Level", &TrainingUpgradeRow::Level},
        {"Damage", &TrainingUpgradeRow::Damage},
        {"DamageCost", &TrainingUpgradeRow::DamageCost},
        {"CoolDown", &TrainingUpgradeRow::CoolDown},
        {"CoolDownCost", &TrainingUpgradeRow::CoolDownCost},
        {"Amount", &TrainingUpgradeRow::Amount},
        {"AmountCost", &TrainingUpgradeRow::AmountCost},
    };
    return fields;
}

template <>
std::span<const Field<UpgradeRow>> Fields<UpgradeRow>() {
    static const Field<UpgradeRow> fields[] = {
        {"Level", &UpgradeRow::Level},
        {"UpgradeCost", &UpgradeRow::UpgradeCost},
        {"Damage", &UpgradeRow::Damage},
        {"CoolDown", &UpgradeRow::CoolDown},
        {"GoldMultiplier", &UpgradeRow::GoldMultiplier},
        {"MoveSpeed", &UpgradeRow::MoveSpeed},
        {"CritChance", &UpgradeRow::CritChance},
        {"CritMultiplier", &UpgradeRow::CritMultiplier},
    };
    return fields;
}

template <>
std::span<const Field<WeaponRow>> Fields<WeaponRow>() {
    static const Field<WeaponRow> fields[] = {
        {"Name", &WeaponRow::Name},
        {"Localize", &WeaponRow::Localize},
        {"Grade", &WeaponRow::Grade},
        {"Type", &WeaponRow::Type},
        {"Damage", &WeaponRow::Damage},
        {"CoolDown", &WeaponRow::CoolDown},
        {"Range", &WeaponRow::Range},
        {"DetectionRange", &WeaponRow::DetectionRange},
        {"ExplodeRadius", &WeaponRow::ExplodeRadius},
        {"MinimumInterval", &WeaponRow::MinimumInterval},
        {"ExpectedHits", &WeaponRow::ExpectedHits},
    };
    return fields;
}
}  // namespace

template <TableRow T>
std::vector<T> ReadRows(std::string_view text) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(error.what());
    }
    std::vector<T> rows;
    if (document.is_null()) return rows;
    if (!document.is_array()) throw std::runtime_error("JSON table is not an array of rows");
    for (const auto& element : document) {
        if (!element.is_object()) throw std::runtime_error("JSON table row is not an object");
        T row;
        ReadRow(element, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

template std::vector<BossRow> ReadRows<BossRow>(std::string_view text);
template std::vector<ChallengeRow> ReadRows<ChallengeRow>(std::string_view text);
template std::vector<ContentPatternRow> ReadRows<ContentPatternRow>(std::string_view text);
template std::vector<ContentRow> ReadRows<ContentRow>(std::string_view text);
template std::vector<DailyCheckRow> ReadRows<DailyCheckRow>(std::string_view text);
template std::vector<EngineRow> ReadRows<EngineRow>(std::string_view text);
template std::vector<FormationGridRow> ReadRows<FormationGridRow>(std::string_view text);
template std::vector<IAPRow> ReadRows<IAPRow>(std::string_view text);
template std::vector<InvasionRow> ReadRows<InvasionRow>(std::string_view text);
template std::vector<LeaderboardRow> ReadRows<LeaderboardRow>(std::string_view text);
template std::vector<MedalRow> ReadRows<MedalRow>(std::string_view text);
template std::vector<MilkyWayRow> ReadRows<MilkyWayRow>(std::string_view text);
template std::vector<MonsterStatRow> ReadRows<MonsterStatRow>(std::string_view text);
template std::vector<PassSeasonQuestRow> ReadRows<PassSeasonQuestRow>(std::string_view text);
template std::vector<PassSeasonRewardRow> ReadRows<PassSeasonRewardRow>(std::string_view text);
template std::vector<SkinRow> ReadRows<SkinRow>(std::string_view text);
template std::vector<StageWaveRow> ReadRows<StageWaveRow>(std::string_view text);
template std::vector<TrainingCoinRow> ReadRows<TrainingCoinRow>(std::string_view text);
template std::vector<TrainingUpgradeRow> ReadRows<TrainingUpgradeRow>(std::string_view text);
template std::vector<UpgradeRow> ReadRows<UpgradeRow>(std::string_view text);
template std::vector<WeaponRow> ReadRows<WeaponRow>(std::string_view text);
}  // namespace quorbit::GameDataJson
