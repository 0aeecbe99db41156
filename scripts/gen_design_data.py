#!/usr/bin/env python3
"""Writes the sample design tables under assets/Data.

The build never runs this: the generated CSV files are committed. Change a number here, run
`python3 scripts/gen_design_data.py`, and commit the script together with its output.
`--report` prints the stage pacing table the balance was checked against; `--check` reads the tables
back and checks the rows the game requires at start-up (useful after editing a CSV by hand).
"""

import argparse
import csv
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "assets" / "Data"
WAVES = DATA / "Waves"

GRADES = ["D", "C", "B", "A", "S", "SS", "SSS", "X", "XX", "XXX", "Z", "ZZ", "ZZZ"]
WEAPON_TYPES = ["Projectile", "Spread", "Pierce", "Explode", "Missile", "Laser", "ThreeAttack"]

CHAPTERS = 12  # authored chapters; later stages replay the last authored stage's waves
STAGES_PER_CHAPTER = 5


# --- CSV writing -------------------------------------------------------------------------------

def cell(value):
    """One CSV cell in the tables' dialect: invariant numbers, quotes only when needed."""
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    if isinstance(value, float):
        text = f"{value:.6f}".rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    text = str(value)
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def write_csv(path, header, rows):
    for row in rows:
        if len(row) != len(header):
            sys.exit(f"{path.name}: row {row[:2]} has {len(row)} cells, header has {len(header)}")
    lines = [",".join(cell(h) for h in header)]
    lines += [",".join(cell(v) for v in row) for row in rows]
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8", newline="\n")


def nice(value, digits=3):
    """Rounds to a few significant digits so the tables stay readable."""
    if value <= 0:
        return 0
    exponent = math.floor(math.log10(value))
    scale = 10 ** (exponent - digits + 1)
    return round(value / scale) * scale


def big(value):
    """A large-number cell: plain digits below ten million, mantissa-exponent text above."""
    value = nice(value)
    if value < 1e7:
        return int(round(value))
    exponent = math.floor(math.log10(value))
    mantissa = value / 10 ** exponent
    text = f"{mantissa:.3f}".rstrip("0").rstrip(".")
    return f"{text}e{exponent}"


# --- Formula rows (mirrors of the game's closed formulas, for pacing checks) -------------------

def monster_hp(chapter, variant):
    base = 100 * 3 ** (max(1, chapter) - 1)
    return base * (1, 2.5, 7.5)[min(max(variant, 1), 3) - 1]


def monster_gold(chapter, variant):
    return (20, 36, 60)[min(max(variant, 1), 3) - 1] * 3 ** (max(1, chapter) - 1)


def boss_hp(chapter):
    return monster_hp(chapter, 3) * 10


def upgrade_cost(level):
    return 25 * 1.37996 ** level


# --- Formations --------------------------------------------------------------------------------

# Masks are written top row first; the last line is the row nearest the player (Row 1).
# a = front line, b = escort, c = core; the tier decides which enemy variant each letter becomes.
SHAPES = {
    "Trio":     ["aaa"],
    "Pair":     ["a.a", ".a."],
    "Cross":    [".a.", "bcb", ".a."],
    "Line":     ["aaaaa"],
    "Vee":      ["a...a", ".a.a.", "..b.."],
    "Arch":     [".bbb.", "a...a"],
    "Wedge":    ["..c..", ".bab.", "a...a"],
    "Checker":  ["a.a.a", ".b.b.", "a.a.a"],
    "Wall":     ["bbbbb", "aaaaa"],
    "Fortress": ["b.c.b", "bbabb", "a...a"],
    "Phalanx":  ["ccccc", "bbbbb", "aaaaa"],
    "Swarm":    ["a.a.a.a", ".b.b.b.", "a.a.a.a"],
    "Hive":     ["..bcb..", ".babab.", "aa...aa"],
    "Siege":    ["bcbcbcb", "aaaaaaa", "b.b.b.b"],
}

TIERS = {
    1: {"a": 1, "b": 1, "c": 1},
    2: {"a": 1, "b": 1, "c": 2},
    3: {"a": 1, "b": 2, "c": 3},
    4: {"a": 2, "b": 3, "c": 3},
}

BOSS_FORMATION = "Boss_Core"


def shape_layout(columns):
    if columns <= 3:
        return "topnarrow", "large"
    if columns <= 5:
        return "topcenter", "medium"
    return "upperhalf", "tiny"


def shape_size(shape):
    return sum(ch != "." for line in SHAPES[shape] for ch in line)


def formation_id(shape, tier):
    return f"{shape}_T{tier}"


def formation_cells(shape, tier):
    """Grid rows as (row number, cells), row 1 nearest the player."""
    mask = SHAPES[shape]
    rows = []
    for index, line in enumerate(mask):
        row_number = len(mask) - index
        rows.append((row_number, [TIERS[tier][ch] if ch != "." else 0 for ch in line]))
    return rows


def formation_variants(shape, tier):
    return [v for _, cells in formation_cells(shape, tier) for v in cells if v > 0]


def write_formation(fid, canvas, scale, rows, note):
    columns = max(len(cells) for _, cells in rows)
    header = ["FormationId", "Canvas", "Scale", "Row"] + [f"C{i + 1}" for i in range(columns)] + ["Note"]
    body = []
    for row_number, cells in rows:
        body.append([fid, canvas, scale, row_number] + cells + [note if row_number == rows[0][0] else ""])
    write_csv(WAVES / f"{fid}.csv", header, body)


def write_formations():
    for old in WAVES.glob("*.csv"):
        old.unlink()
    for shape, mask in SHAPES.items():
        canvas, scale = shape_layout(len(mask[0]))
        for tier in TIERS:
            write_formation(formation_id(shape, tier), canvas, scale, formation_cells(shape, tier),
                            f"{shape} of {shape_size(shape)}; tier {tier}")
    write_formation(BOSS_FORMATION, "boss", "large", [(1, [1])], "Chapter boss; single centred slot")


# --- Stages ------------------------------------------------------------------------------------

POOLS = [
    (1, ["Trio", "Pair", "Line", "Cross"]),
    (2, ["Line", "Vee", "Arch", "Cross", "Wedge"]),
    (4, ["Vee", "Wedge", "Checker", "Arch", "Wall"]),
    (7, ["Checker", "Wall", "Fortress", "Swarm", "Wedge"]),
    (10, ["Fortress", "Phalanx", "Hive", "Swarm", "Siege"]),
]


def pool_for(chapter):
    pool = POOLS[0][1]
    for first, shapes in POOLS:
        if chapter >= first:
            pool = shapes
    return pool


def stage_tier(chapter, stage):
    return min(4, 1 + (chapter - 1) // 3 + (1 if stage >= 4 else 0))


def stage_waves(chapter, stage):
    """The formation ids of one stage's normal waves, in play order."""
    # smallest shapes first; later stages and later waves reach for the bigger ones
    pool = sorted(pool_for(chapter), key=lambda shape: (shape_size(shape), shape))
    count = (3, 3, 4, 4, 4)[stage - 1] + (1 if 7 <= chapter < 10 else 0)
    tier = stage_tier(chapter, stage)
    waves = []
    for wave in range(count):
        shape = pool[min(len(pool) - 1, wave // 2 + (stage - 1) // 2 + (wave + chapter + stage) % 2)]
        # the opening wave of a stage is one tier lighter, so a stage ramps up
        waves.append(formation_id(shape, max(1, tier - 1) if wave == 0 else tier))
    return waves


def stage_label(chapter, stage):
    return f"{chapter}-{stage}"


def write_stage_waves():
    rows = []
    for chapter in range(1, CHAPTERS + 1):
        for stage in range(1, STAGES_PER_CHAPTER + 1):
            waves = stage_waves(chapter, stage)
            for index, fid in enumerate(waves, start=1):
                boss = BOSS_FORMATION if stage == STAGES_PER_CHAPTER and index == len(waves) else ""
                rows.append([stage_label(chapter, stage), index, fid, boss])
    write_csv(DATA / "Stage_Wave.csv", ["Stage", "Wave", "FormationIds", "BossFormationId"], rows)


CHALLENGE_LEVELS = 30


def challenge_waves(level):
    pool = pool_for(min(CHAPTERS, level + 2))
    tier = min(4, 2 + (level - 1) // 8)
    return [formation_id(pool[(level + wave) % len(pool)], tier) for wave in range(3 + (level >= 10))]


def write_challenge():
    rows = []
    for level in range(1, CHALLENGE_LEVELS + 1):
        for index, fid in enumerate(challenge_waves(level), start=1):
            rows.append([f"CH{level:02d}", index, fid, ""])
    write_csv(DATA / "Challenge.csv", ["Stage", "Wave", "FormationIds", "BossFormationId"], rows)


# --- Milky way ---------------------------------------------------------------------------------

MILKY_WAY = [
    # stage, targets, split, hits to break, variant-2 stones, reward 1, reward 2
    (0, 1, 2, 30, 0, "3", "6"),
    (1, 2, 2, 18, 0, "1.5", "3"),
    (2, 4, 2, 10, 1, "1", "2"),
    (3, 8, 2, 6, 2, "0.6", "1.2"),
    (4, 16, 2, 4, 4, "0.35", "0.7"),
    (5, 32, 2, 3, 8, "0.25", "0.5"),
    (6, 64, 0, 2, 16, "0.15", "0.3"),
]


def milky_way_total():
    return sum(row[1] for row in MILKY_WAY)


def write_milky_way():
    rows = [[s, n, split, hp, n - k, k, r1, r2] for s, n, split, hp, k, r1, r2 in MILKY_WAY]
    write_csv(DATA / "MilkyWay.csv",
              ["Stage", "TargetCount", "SplitCount", "Hp", "Stone1Count", "Stone2Count",
               "Stone1Reward", "Stone2Reward"], rows)


# --- Content -----------------------------------------------------------------------------------

def write_content():
    header = ["Content", "DesignNameKo", "DesignNameEn", "DisplayKey", "UnlockStage", "TimeLimit",
              "TargetCount", "EntryLimit", "AdEntryLimit", "PackageEntryLimit", "RewardCurrency",
              "RewardAmount", "RewardAdMultiplier", "SuccessRule", "ConsumesEntryOnEnd", "MovementRule", "Notes"]
    rows = [
        ["Idle", "방치 스테이지", "Idle Stage", "content_idle", "1-1", 120.0, 25, 0, 0, 0, "Gold", 0, 2,
         "ClearAll", False, "Straight", "Main stage; the time limit also bounds offline replays"],
        ["Boss", "보스 토벌", "Boss Raid", "content_boss", "4-1", 60.0, 1, 3, 2, 0, "Star", 0, 2,
         "KillBoss", True, "Free", "Reward and hit points come from the boss formula per level"],
        ["MilkyWay", "은하수 광산", "Milky Way Mine", "content_milkyway", "3-1", 60.0, milky_way_total(), 2, 1, 4,
         "Diamond", 0, 2, "TimeOver", False, "Free", "Stones split over seven generations; pays what was mined"],
        ["Challenge", "도전의 탑", "Challenge Tower", "content_challenge", "1-3", 90.0, 20, 5, 2, 0, "Star", 50, 2,
         "ClearAll", True, "Straight", "Opens after three gold upgrades; hit points follow the level as a chapter"],
        ["Invasion", "침공 방어", "Invasion Defense", "content_invasion", "7-1", 180.0, 100, 3, 1, 0, "EngineCoin", 0,
         2, "ClearAll", True, "Free", "Endless levels of 100 slimes; reward per cleared level from the formula"],
    ]
    write_csv(DATA / "Content.csv", header, rows)


def write_content_pattern():
    header = ["Content", "PatternMode", "RequiresWaveSheet", "Columns", "Rows", "RefillDuration", "HoldViewportY",
              "FailViewportY", "MoveSpeed", "IntroDistance", "IntroDuration", "ColumnSpacingScale",
              "VisibleHeightScale", "BufferedTopViewportY", "Notes"]
    rows = [
        ["Idle", "FormationWaves", True, 5, 3, 0.0, 0.0, 0.0, 0.0, 2.1, 0.36, 1.0, 1.0, 0.92,
         "Stage_Wave rows and the Waves grids"],
        ["Boss", "BossChase", False, 1, 1, 0.0, 0.0, 0.0, 0.0, 2.1, 0.36, 1.0, 1.0, 0.92,
         "One boss that chases the player"],
        ["MilkyWay", "MilkyWayMatryoshka", False, 6, 0, 0.0, 0.72, 0.08, 0.0, 2.1, 0.36, 1.0, 1.0, 0.92,
         "Splitting stones from the MilkyWay table"],
        ["Challenge", "FormationWaves", True, 5, 3, 0.0, 0.0, 0.0, 0.0, 2.1, 0.36, 1.0, 1.0, 0.92,
         "Challenge rows and the Waves grids"],
        ["Invasion", "InvasionRandomSpawn", False, 6, 0, 0.8, 0.78, 0.12, 1.1, 2.1, 0.4, 1.15, 1.0, 0.95,
         "Enemies walk in from every edge"],
    ]
    write_csv(DATA / "Content_Pattern.csv", header, rows)


# --- Weapons -----------------------------------------------------------------------------------

GRADE_PREFIX = ["Rusty", "Iron", "Steel", "Cobalt", "Star", "Nova", "Comet", "Nebula", "Pulsar", "Quasar",
                "Void", "Singularity", "Genesis"]
# per type: name, damage per hit relative to a projectile, cool-down (s), design range, expected hits by grade band
TYPE_DESIGN = {
    "Projectile":  ("Blaster",  1.00, 0.60, 5, (1, 1, 1)),
    "Spread":      ("Scatter",  0.45, 0.80, 3, (3, 3, 3)),
    "Pierce":      ("Lance",    0.55, 0.85, 7, (3, 4, 5)),
    "Explode":     ("Bomber",   0.50, 1.05, 5, (4, 6, 9)),
    "Missile":     ("Rocket",   0.90, 0.95, 8, (2, 2, 4)),
    "Laser":       ("Beam",     0.65, 1.30, 9, (3, 3, 3)),
    "ThreeAttack": ("Ricochet", 0.50, 0.90, 6, (3, 3, 3)),
}
BASE_DAMAGE = 20.0        # grade D projectile, per hit
GRADE_DAMAGE_GROWTH = 2.6  # per grade: a merge (two of a grade) must beat the pair it consumes
GRADE_SPEED_GROWTH = 0.98  # cool-down factor per grade


def weapon_damage(grade_index, weapon_type):
    return BASE_DAMAGE * GRADE_DAMAGE_GROWTH ** grade_index * TYPE_DESIGN[weapon_type][1]


def weapon_cooldown(grade_index, weapon_type):
    return round(TYPE_DESIGN[weapon_type][2] * GRADE_SPEED_GROWTH ** grade_index, 3)


def write_weapons():
    rows = []
    for g, grade in enumerate(GRADES):
        types = ["Projectile"] if g < 2 else WEAPON_TYPES
        for weapon_type in types:
            noun, _, _, design_range, hits_by_band = TYPE_DESIGN[weapon_type]
            name = GRADE_PREFIX[g] + noun
            cooldown = weapon_cooldown(g, weapon_type)
            weapon_range = min(9, design_range + g // 4)
            band = 0 if g < 5 else (1 if g < 8 else 2)
            rows.append([
                name, f"weapon_{name.lower()}", grade, weapon_type, big(weapon_damage(g, weapon_type)),
                cooldown, weapon_range, min(9, weapon_range + 1), 0.0,
                round(max(0.08, cooldown * 0.2), 3), hits_by_band[band],
            ])
    write_csv(DATA / "Weapon.csv",
              ["Name", "Localize", "Grade", "Type", "Damage", "CoolDown", "Range", "DetectionRange",
               "ExplodeRadius", "MinimumInterval", "ExpectedHits"], rows)
    return len(rows)


# --- Engines, medals, skins --------------------------------------------------------------------

ENGINE_NAMES = ["Sparkplug", "Piston", "Turbine", "Jet", "Ion", "Plasma", "Fusion", "Warp", "Quantum",
                "Graviton", "Tachyon", "Antimatter", "Singularity"]
ENGINE_GRADES = 10  # D .. XXX
ENGINE_GOLD = [5, 10, 18, 30, 45, 65, 90, 125, 170, 230]
ENGINE_SPEED = [2, 3, 4, 5, 6, 7, 8, 9, 10, 12]


def engine_types_for(grade_index):
    """Engine numbers (1-based) that exist at a grade: a window that climbs with the grade."""
    first = min(1 + grade_index, 10)
    return list(range(first, min(first + 3, 13) + 1)) if grade_index else [1, 2, 3]


def write_engines():
    rows = []
    for g in range(ENGINE_GRADES):
        for n in engine_types_for(g):
            lean = (n % 3) - 1  # -1 speed-leaning, 0 balanced, 1 gold-leaning
            gold = ENGINE_GOLD[g] * (1 + 0.2 * lean)
            speed = ENGINE_SPEED[g] * (1 - 0.25 * lean)
            rows.append([f"{ENGINE_NAMES[n - 1]}_{GRADES[g]}", f"engine_{n}", GRADES[g],
                         round(gold, 1), round(speed, 1)])
    write_csv(DATA / "Engine.csv", ["Name", "Localize", "Grade", "GoldMultiplier", "MoveSpeed"], rows)


MEDAL_CHANCE = [0.5, 1.0, 1.8, 3.0, 4.5, 6.0, 8.0, 10.0, 12.5, 15.0, 18.0, 22.0, 26.0]
MEDAL_DAMAGE = [5, 10, 18, 30, 45, 65, 90, 120, 160, 210, 270, 340, 420]
MEDAL_KINDS = [("Paw", 1.3, 0.7), ("Claw", 0.7, 1.3)]  # chance-leaning, damage-leaning


def write_medals():
    rows = []
    for g, grade in enumerate(GRADES):
        kinds = MEDAL_KINDS + ([("Whisker", 1.0, 1.0)] if g < 5 else [])
        for kind, chance_scale, damage_scale in kinds:
            name = f"{GRADE_PREFIX[g]}{kind}"
            rows.append([name, f"medal_{name.lower()}", grade, round(MEDAL_CHANCE[g] * chance_scale, 2),
                         round(MEDAL_DAMAGE[g] * damage_scale, 1)])
    write_csv(DATA / "Medal.csv", ["Name", "Localize", "Grade", "CritChance", "CritMultiplier"], rows)


SKINS = [
    # cost in stars, damage %, attack speed %, gold %
    (0, 0, 0, 0), (300, 5, 2, 5), (600, 8, 3, 8), (1000, 12, 4, 12), (1500, 16, 5, 16), (2200, 20, 6, 20),
    (3000, 25, 8, 25), (4000, 30, 10, 30), (5500, 36, 12, 36), (7000, 42, 14, 42), (9000, 50, 16, 50),
    (12000, 60, 20, 60),
]
SKIN_KEYS = ["tabby", "tuxedo", "calico", "siamese", "ginger", "shadow", "snow", "astro", "pirate", "knight",
             "wizard", "cosmic"]


def write_skins():
    rows = []
    for index, (cost, damage, cooldown, gold) in enumerate(SKINS, start=1):
        rows.append([str(index), f"skin_{SKIN_KEYS[index - 1]}", cost, float(damage), float(cooldown),
                     float(gold), index, index])
    write_csv(DATA / "Skin.csv",
              ["Name", "Localize", "Cost", "Damage", "CoolDown", "GoldMultiplier", "CatIndex", "FaceIndex"], rows)


# --- Draw configuration --------------------------------------------------------------------------

CONFIG = ROOT / "assets" / "Config"
MEDAL_FREE_ODDS = [("D", 70), ("C", 25), ("B", 5)]
MEDAL_PREMIUM_ODDS = [("D", 40), ("C", 30), ("B", 18), ("A", 9), ("S", 3)]


def write_growth_draw_config():
    """Draw prices, medal capacity and odds; invasion pays 30 engine coins a level, so a coin draw is two."""
    def odds(pairs):
        return [{"_grade": grade, "_percent": percent} for grade, percent in pairs]

    config = {
        "_weapon": {"_starCost": 100},
        "_engine": {"_engineCoinCost": 60, "_starCost": 150},
        "_medal": {"_dailyFreeDrawLimit": 3, "_starCost": 200, "_maxOwned": 60,
                   "_freeProbabilities": odds(MEDAL_FREE_ODDS), "_premiumProbabilities": odds(MEDAL_PREMIUM_ODDS)},
    }
    CONFIG.mkdir(parents=True, exist_ok=True)
    with open(CONFIG / "GrowthDrawConfig.json", "w", encoding="utf-8", newline="\n") as out:
        json.dump(config, out, indent=2)
        out.write("\n")


# --- Season pass, attendance, leaderboards, store -----------------------------------------------

def write_pass_quests():
    header = ["Quest_Number", "IsVIP", "Quest_Type", "Description", "Localize", "Quest_Count", "Reward_Type",
              "Reward_Count", "Get_Again", "Get_Again_Reward_Count"]
    quests = [
        (False, "Kill_Enemy", "Defeat 300 enemies", 300, 50, 25),
        (False, "Stage_Clear", "Clear 5 stages", 5, 50, 25),
        (False, "Upgrade", "Buy 30 gold upgrades", 30, 40, 20),
        (False, "Draw", "Draw equipment 5 times", 5, 40, 20),
        (False, "Ad_Watch", "Watch 3 adverts", 3, 30, 15),
        (False, "MilkyWay", "Mine the Milky Way once", 1, 40, 20),
        (False, "Training", "Train once", 1, 60, 30),
        (True, "Kill_Enemy", "Defeat 1000 enemies", 1000, 80, 40),
        (True, "Stage_Clear", "Clear 15 stages", 15, 80, 40),
        (True, "Upgrade", "Buy 100 gold upgrades", 100, 60, 30),
        (True, "Draw", "Draw equipment 15 times", 15, 60, 30),
        (True, "Purchase", "Buy any store product", 1, 100, 50),
    ]
    rows = []
    for number, (vip, kind, text, count, reward, again) in enumerate(quests, start=1):
        rows.append([number, vip, kind, text, f"pass_quest_{number}", count, "Pass_Exp", reward, True, again])
    write_csv(DATA / "Pass_Season_Quest.csv", header, rows)


PASS_LEVELS = 30


def write_pass_rewards():
    free_cycle = [("Star", 30), ("EngineCoin", 100), ("TrainingPoint", 50), ("Milky_Way_Ticket", 1), ("Star", 50)]
    vip_cycle = [("Star", 80), ("EngineCoin", 300), ("TrainingPoint", 150), ("PurpleCore", 10), ("Star", 120)]
    milestones = {10: (("B", 1), ("A", 1)), 20: (("A", 1), ("S", 1)), 30: (("S", 1), ("SS", 1))}
    rows = []
    for level in range(1, PASS_LEVELS + 1):
        need = 0 if level == 1 else 100 + 10 * (level - 2)
        free, vip = milestones.get(level, (free_cycle[(level - 1) % 5], vip_cycle[(level - 1) % 5]))
        rows.append([level, need, free[0], free[1], vip[0], vip[1]])
    write_csv(DATA / "Pass_Season_Reward.csv",
              ["Pass_Level", "NeedExp", "Reward", "RewardCount", "RewardVip", "RewardVipCount"], rows)


def write_daily_check():
    counts = [20, 30, 40, 50, 60, 80, 150]
    write_csv(DATA / "Daily_Check.csv", ["Day", "Reward", "Count"],
              [[day, "Star", count] for day, count in enumerate(counts, start=1)])


def write_leaderboards():
    header = ["Leaderboard_Id", "ScoreType", "ScoreOrder", "ResetCycle", "SeasonId", "MinimumSubmitScore",
              "PageSize", "RewardGroupId", "TitleLocalizeKey", "DescriptionLocalizeKey", "DesignStatus",
              "DesignerNote"]
    rows = [
        ["stage", "MainStage", "Descending", "None", "all_time", 1, 30, "lb_reward_stage",
         "leaderboard_stage_title", "leaderboard_stage_desc", "Live", "Highest main stage reached"],
        ["boss", "ContentLevel", "Descending", "None", "all_time", 1, 30, "lb_reward_boss",
         "leaderboard_boss_title", "leaderboard_boss_desc", "Live", "Boss raid level being played"],
        ["invasion", "ContentLevel", "Descending", "None", "all_time", 1, 30, "lb_reward_invasion",
         "leaderboard_invasion_title", "leaderboard_invasion_desc", "Live", "Invasion wave being played"],
    ]
    write_csv(DATA / "Leaderboard.csv", header, rows)


def weapon_key(grade, weapon_type):
    """Canonical weapon reward key: type letter A..G and grade number 1..13."""
    return f"Weapon_{'ABCDEFG'[WEAPON_TYPES.index(weapon_type)]}_{GRADES.index(grade) + 1}"


def write_iap():
    header = ["Placement", "ProductId", "Contents", "ProductType", "Rewards", "Note"]
    rows = []
    for amount, price in [(240, "1.99"), (600, "4.99"), (1500, "9.99"), (3500, "19.99"), (8000, "39.99")]:
        rows.append(["Shop_Star", f"vr_star_{amount}", f"{amount} Stars", "Consumable", f"Star:{amount}",
                     f"price=USD {price}"])
    rows += [
        ["Shop_NoAds", "vr_ad_remove", "Remove banner and interstitial adverts; 1 star per minute",
         "NonConsumable", "RemoveAds:1;AutoStar:1", "price=USD 5.99"],
        ["Shop_NoAds", "vr_ad_remove_plus", "Remove every advert and skip rewarded adverts; 3 stars per minute",
         "NonConsumable", "RemoveAds:1;RemoveRewardedAds:1;AutoStar:3", "price=USD 12.99"],
        ["Package", "vr_pack_auto_upgrade", "Gold upgrades buy themselves", "NonConsumable", "AutoUpgrade:1",
         "price=USD 2.99"],
        ["Package", "vr_pack_perma_buff", "Attack and gold advert buffs stay on", "NonConsumable", "PermaBuff:1",
         "price=USD 14.99"],
        ["Package", "vr_mine_entry_boost", "Four daily Milky Way entries", "NonConsumable", "MilkyWayEntry:4",
         "price=USD 3.99"],
        ["Package", "vr_training_triple", "Next training pays triple", "Consumable", "TrainingMultiplier:3",
         "price=USD 1.99"],
        ["SeasonPass", "vr_pass_vip", "VIP track and VIP quests for this season", "Consumable",
         "VipPass:1;PassExpMultiplier:1.2", "price=USD 9.99; one per season"],
        ["SeasonPass", "vr_pass_vip_plus", "VIP track with second quest claims and faster pass experience",
         "Consumable", "VipPassPlus:1;PassExpMultiplier:1.5", "price=USD 19.99; one per season"],
    ]
    level_up = [("S", "Laser", 0, "0.99"), ("SS", "Missile", 200, "4.99"), ("SSS", "Missile", 400, "9.99"),
                ("X", "Laser", 600, "19.99"), ("XX", "Laser", 1000, "49.99")]
    for step, (grade, weapon_type, stars, price) in enumerate(level_up, start=1):
        rows.append(["Offer_LevelUp", f"vr_levelup_step{step}", f"Step {step}: {grade} {weapon_type}",
                     "NonConsumable", f"{weapon_key(grade, weapon_type)}:1;Star:{stars}",
                     f"price=USD {price}; unlocks after step {step - 1}" if step > 1 else f"price=USD {price}"])
    weekly = [("S", "Laser", 300, "2.99", 2), ("SSS", "Missile", 700, "9.99", 2), ("X", "Missile", 1500, "29.99", 1)]
    for index, (grade, weapon_type, coins, price, limit) in enumerate(weekly, start=1):
        rows.append(["Offer_Weekly", f"vr_weekly_{index}", f"Weekly {index}: {grade} {weapon_type}", "Consumable",
                     f"{weapon_key(grade, weapon_type)}:1;EngineCoin:{coins}",
                     f"price=USD {price}; {limit} per week"])
    cores = [("small", 20, "4.99", 3), ("medium", 60, "12.99", 2), ("large", 150, "29.99", 1)]
    for size, amount, price, limit in cores:
        rows.append(["Research", f"vr_research_core_{size}", f"{amount} of each research core", "Consumable",
                     f"PurpleCore:{amount};GreenCore:{amount};PinkCore:{amount};YellowCore:{amount}",
                     f"price=USD {price}; {limit} per week"])
    write_csv(DATA / "IAP.csv", header, rows)


# --- Tables read by their own services -------------------------------------------------------

LABORATORY = [
    # id, core, column, row, stat, mode, base value, row multiplier, fixed value
    ("LAB_ATTACK_1", "PurpleCore", 1, 1, "Attack", "Formula", 5, 1, 0),
    ("LAB_GOLD_1", "PurpleCore", 2, 1, "GoldGain", "Formula", 5, 1, 0),
    ("LAB_CRITICAL_1", "PurpleCore", 3, 1, "CriticalDamage", "Formula", 10, 1, 0),
    ("LAB_REBIRTH_1", "PurpleCore", 4, 1, "RebirthReward", "Formula", 3, 1, 0),
    ("LAB_OFFLINE_1", "PurpleCore", 5, 1, "OfflineReward", "Formula", 5, 1, 0),
    ("LAB_ATTACK_2", "GreenCore", 1, 2, "Attack", "Formula", 5, 2, 0),
    ("LAB_GOLD_2", "GreenCore", 2, 2, "GoldGain", "Formula", 5, 2, 0),
    ("LAB_CRITICAL_2", "GreenCore", 3, 2, "CriticalDamage", "Formula", 10, 2, 0),
    ("LAB_OFFLINE_TIME_2", "GreenCore", 4, 2, "OfflineMaxMinutes", "Fixed", 0, 0, 10),
    ("LAB_SKIP_2", "GreenCore", 5, 2, "StageSkipChance", "Fixed", 0, 0, 0.5),
    ("LAB_ATTACK_3", "PinkCore", 1, 3, "Attack", "Formula", 5, 3, 0),
    ("LAB_GOLD_3", "PinkCore", 2, 3, "GoldGain", "Formula", 5, 3, 0),
    ("LAB_REBIRTH_3", "PinkCore", 3, 3, "RebirthReward", "Formula", 3, 3, 0),
    ("LAB_OFFLINE_3", "PinkCore", 4, 3, "OfflineReward", "Formula", 5, 3, 0),
    ("LAB_SKIP_3", "PinkCore", 5, 3, "StageSkipChance", "Fixed", 0, 0, 0.5),
]


def write_laboratory():
    write_csv(DATA / "Laboratory_Research.csv",
              ["Id", "Currency", "Column", "Row", "Stat", "ValueMode", "BaseValue", "RowMultiplier", "FixedValue"],
              [list(row) for row in LABORATORY])


WEEKLY_BOSS_FLOORS = 60
WEEKDAY_CORES = ["PurpleCore", "GreenCore", "PinkCore", "PurpleCore", "GreenCore", "PinkCore",
                 "PurpleCore,GreenCore,PinkCore"]


def write_weekly_boss():
    # floor 1 is meant for a player who just reached 13-1 fighting on training levels alone
    write_csv(DATA / "Subjugation_Monster.csv", ["Floor", "Monster_Hp", "Note"],
              [[floor, big(2e8 * 1.35 ** (floor - 1)), "boss hit points"] for floor in range(1, WEEKLY_BOSS_FLOORS + 1)])
    days = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
    rows = []
    for floor in range(1, WEEKLY_BOSS_FLOORS + 1):
        clear = 20 + 2 * (floor - 1)
        rows.append([floor, clear, 2 * clear] + WEEKDAY_CORES)
    write_csv(DATA / "Subjugation_Reward.csv",
              ["Floor", "ClearReward", "FirstClearReward"] + [f"Dungeon_{day}_Coin" for day in days], rows)


def quest(type_, goal, target="", mode="accumulate"):
    return f"{type_}:{target}:{goal}:{mode}"


GUIDE_QUESTS = [
    # tutorial quests lead the normal track; T1 waits for the movement lesson
    ("T1", "Defeat 5 enemies", quest("enemy_kill", 5), "Star", 20),
    ("T2", "Buy an Attack upgrade", quest("upgrade_level", 1, "attack", "highest"), "Star", 20),
    ("T3", "Buy a Speed upgrade", quest("upgrade_level", 1, "speed", "highest"), "Star", 20),
    ("T4", "Reach stage 1-3", quest("stage_reached", 3, mode="highest"), "Star", 30),
    ("1", "Draw a weapon", quest("weapon_create", 1), "Star", 30),
    ("2", "Equip two weapons", quest("weapon_equipped", 2, mode="highest"), "Star", 30),
    ("3", "Merge two weapons", quest("weapon_merge", 1), "Star", 40),
    ("4", "Buy a Gold Gain upgrade", quest("upgrade_level", 1, "goldgain", "highest"), "Star", 30),
    ("5", "Clear stage 1-5", quest("stage_clear", 5, mode="highest"), "Star", 50),
    ("6", "Clear a challenge", quest("content_clear", 1, "challenge", "highest"), "Star", 50),
    ("7", "Buy a cat skin", quest("skin_buy", 1), "Star", 100),
    ("8", "Equip three weapons", quest("weapon_equipped", 3, mode="highest"), "Star", 50),
    ("9", "Merge a grade B weapon", quest("weapon_merge_grade", 1, "b"), "weapon_select_b", 1),
    ("10", "Reach stage 3-1", quest("stage_reached", 11, mode="highest"), "Star", 60),
    ("11", "Train once", quest("training", 1), "TrainingPoint", 50),
    ("12", "Mine the Milky Way", quest("content_enter", 1, "milkyway"), "Star", 60),
    ("13", "Raise Attack to level 20", quest("upgrade_level", 20, "attack", "highest"), "Star", 60),
    ("14", "Reach stage 4-1", quest("stage_reached", 16, mode="highest"), "Star", 70),
    ("15", "Win a boss raid", quest("content_clear", 1, "boss", "highest"), "Star", 80),
    ("16", "Equip a grade B weapon", quest("weapon_equipped_min_grade", 1, "b", "highest"), "Star", 80),
    ("17", "Clear challenge level 5", quest("content_clear", 5, "challenge", "highest"), "Star", 80),
    ("18", "Reach stage 5-1", quest("stage_reached", 21, mode="highest"), "EngineCoin", 200),
    ("19", "Equip an engine", quest("engine_equipped", 1, mode="highest"), "EngineCoin", 100),
    ("20", "Merge two engines", quest("engine_upgrade", 1), "EngineCoin", 150),
    ("21", "Reach stage 6-1", quest("stage_reached", 26, mode="highest"), "Star", 100),
    ("22", "Draw a free medal", quest("medal_draw", 1, "free"), "Star", 50),
    ("23", "Own three medals", quest("medal_owned", 3, mode="highest"), "Star", 100),
    ("24", "Reach stage 7-1", quest("stage_reached", 31, mode="highest"), "Star", 120),
    ("25", "Clear invasion level 3", quest("content_clear", 3, "invasion", "highest"), "EngineCoin", 300),
    ("26", "Equip a grade A weapon", quest("weapon_equipped_min_grade", 1, "a", "highest"), "Star", 150),
    ("27", "Merge a grade A weapon", quest("weapon_merge_grade", 1, "a"), "Star", 150),
    ("28", "Win boss raid level 5", quest("content_clear", 5, "boss", "highest"), "Star", 150),
    ("29", "Clear stage 8-5", quest("stage_clear", 40, mode="highest"), "TrainingPoint", 500),
    ("30", "Equip three engines", quest("engine_equipped", 3, mode="highest"), "EngineCoin", 300),
    ("31", "Reach stage 10-1", quest("stage_reached", 46, mode="highest"), "Star", 200),
    ("32", "Clear challenge level 10", quest("content_clear", 10, "challenge", "highest"), "Star", 200),
    ("33", "Merge a grade S weapon", quest("weapon_merge_grade", 1, "s"), "Star", 250),
    ("34", "Train five times", quest("training", 5), "TrainingPoint", 1000),
    ("35", "Reach stage 13-1", quest("stage_reached", 61, mode="highest"), "Star", 300),
    ("36", "Own ten medals", quest("medal_owned", 10, mode="highest"), "Star", 300),
    # the repeat track cycles after the normal track; R5 and R7 follow the day's free claims
    ("R1", "Defeat 200 enemies", quest("enemy_kill", 200), "Star", 20),
    ("R2", "Buy 20 gold upgrades", quest("upgrade_any", 20), "Star", 20),
    ("R3", "Enter any challenge", quest("content_enter", 1, "challenge"), "Star", 20),
    ("R4", "Clear 2 side-mode levels", quest("content_progress", 2), "Star", 30),
    ("R5", "Collect the free daily stars", quest("shop_daily_reward", 1), "Star", 20),
    ("R6", "Merge two weapons", quest("weapon_merge", 1), "Star", 30),
    ("R7", "Draw a free medal", quest("medal_draw", 1, "free"), "Star", 20),
    ("R8", "Train once", quest("training", 1), "TrainingPoint", 100),
]


def write_guide_quests():
    write_csv(DATA / "Guide_Quest.csv", ["QuestId", "Description", "Conditions", "RewardType", "RewardAmount"],
              [list(row) for row in GUIDE_QUESTS])


# --- Read-back check -----------------------------------------------------------------------------

HEADERS = {"Name", "Level", "Stage", "World", "Chapter", "FormationId", "FormationIds", "Content", "Growth",
           "Quest_Number", "Day", "Pass_Level", "Leaderboard_Id", "Placement", "노출 지면", "Stone_Hp"}
TABLES = ["Content", "Content_Pattern", "Stage_Wave", "Challenge", "MilkyWay", "Weapon", "IAP", "Medal", "Skin",
          "Engine", "Pass_Season_Quest", "Daily_Check", "Pass_Season_Reward", "Leaderboard"]
# The tops the game checks as it reads a row: table, column position, name, highest.
TOPS = [("Weapon", 10, "ExpectedHits", 64), ("Content", 6, "TargetCount", 1024), ("MilkyWay", 1, "TargetCount", 1024),
        ("MilkyWay", 2, "SplitCount", 64), ("Stage_Wave", 1, "Wave", 64), ("Challenge", 1, "Wave", 64)]
GRID_LIMIT = 16  # rows and C columns of a formation


def read_rows(path, headers=HEADERS):
    """Rows after the header line, as lists of trimmed cells (the tables hold no line breaks in cells)."""
    lines = list(csv.reader(path.read_text(encoding="utf-8").splitlines()))
    header_index = next((i for i, line in enumerate(lines) if line and line[0].strip() in headers), -1)
    if header_index < 0:
        return None, []
    body = [[c.strip() for c in line] for line in lines[header_index + 1:] if any(c.strip() for c in line)]
    return lines[header_index], body


def check():
    problems = []
    tables = {}
    for name in TABLES:
        header, rows = read_rows(DATA / f"{name}.csv")
        if not rows:
            problems.append(f"{name}: no rows under a recognised header")
        tables[name] = rows
    ids = {row[0] for row in tables["Content"]}
    problems += [f"Content: missing row {c}" for c in ["Idle", "Boss", "MilkyWay", "Challenge", "Invasion"]
                 if c not in ids]
    ids = {row[0] for row in tables["Content_Pattern"]}
    problems += [f"Content_Pattern: missing row {c}" for c in ["Challenge", "Boss", "MilkyWay", "Invasion"]
                 if c not in ids]
    if not tables["Skin"] or tables["Skin"][0][0] != "1":
        problems.append("Skin: the first row must be 1")
    pairs = [(row[2], row[3]) for row in tables["Weapon"]]
    required = [(g, t) for i, g in enumerate(GRADES) for t in (["Projectile"] if i < 2 else WEAPON_TYPES)]
    problems += [f"Weapon: missing {g} {t}" for g, t in required if (g, t) not in pairs]
    if len(set(pairs)) != len(pairs):
        problems.append("Weapon: duplicate grade and type")
    for table, index, column, highest in TOPS:
        problems += [f"{table} {row[0]}: {column} above {highest}" for row in tables[table]
                     if round(float(row[index] or 0)) > highest]
    formations = {}
    for path in sorted(WAVES.glob("*.csv")):
        first = path.read_text(encoding="utf-8").splitlines()[0].split(",")[0]
        header, rows = read_rows(path)
        if first != "FormationId" or not any(int(c) > 0 for row in rows for c in row[4:-1]):
            problems.append(f"Waves/{path.name}: needs the header first and at least one occupied cell")
        if sum(1 for h in header[4:] if h.strip()[:1] == "C" and h.strip()[1:].isdigit()) > GRID_LIMIT or any(
                int(row[3]) > GRID_LIMIT for row in rows):
            problems.append(f"Waves/{path.name}: at most {GRID_LIMIT} rows and {GRID_LIMIT} C columns")
        formations[path.stem.lower()] = rows
    for table in ("Stage_Wave", "Challenge"):
        for row in tables[table]:
            for fid in [p for p in row[2].replace(";", "|").replace(",", "|").split("|") if p] + [row[3]]:
                if fid and fid.strip().lower() not in formations:
                    problems.append(f"{table} {row[0]}:{row[1]}: unknown formation {fid}")
    milky = {int(row[0]): row for row in tables["MilkyWay"]}
    content_count = next(int(row[6]) for row in tables["Content"] if row[0] == "MilkyWay")
    if sum(int(milky[s][1]) for s in range(7)) != content_count:
        problems.append("MilkyWay: stage targets do not add up to the Content row's TargetCount")
    for s in range(6):
        if int(milky[s][1]) * int(milky[s][2]) != int(milky[s + 1][1]):
            problems.append(f"MilkyWay: stage {s} does not split into stage {s + 1}")
    lab = read_rows(DATA / "Laboratory_Research.csv", {"Id"})[1]
    cores = [row[1] for row in lab]
    if len(lab) != 15 or len({row[0] for row in lab}) != 15 or any(
            cores.count(c) != 5 for c in ("PurpleCore", "GreenCore", "PinkCore")):
        problems.append("Laboratory_Research: needs 15 distinct ids, five of each of purple, green and pink")
    guide = read_rows(DATA / "Guide_Quest.csv", {"QuestId"})[1]
    for row in guide:
        if any(len(c.split(":")) != 4 for c in row[2].split("|")) or not row[3] or int(row[4]) <= 0:
            problems.append(f"Guide_Quest {row[0]}: needs four-part conditions, a reward type and an amount")
    if not any(r[0].upper().startswith("R") for r in guide) or all(r[0].upper().startswith("R") for r in guide):
        problems.append("Guide_Quest: needs both a normal and a repeat track")
    floors = [int(row[0]) for row in read_rows(DATA / "Subjugation_Monster.csv", {"Floor"})[1]]
    rewards = [int(row[0]) for row in read_rows(DATA / "Subjugation_Reward.csv", {"Floor"})[1]]
    if floors != list(range(1, len(floors) + 1)) or rewards != floors:
        problems.append("Subjugation tables: floors must run 1, 2, 3, ... in both tables")
    for problem in problems:
        print(problem)
    print("check: ok" if not problems else f"check: {len(problems)} problem(s)")
    return not problems


# --- Pacing report -----------------------------------------------------------------------------

def stage_totals(chapter, stage):
    variants = [v for fid in stage_waves(chapter, stage)
                for v in formation_variants(fid.rsplit("_T", 1)[0], int(fid.rsplit("_T", 1)[1]))]
    hp = sum(monster_hp(chapter, v) for v in variants)
    gold = sum(monster_gold(chapter, v) for v in variants)
    boss = boss_hp(chapter) if stage == STAGES_PER_CHAPTER else 0
    return len(variants), hp, gold, boss


def report():
    print("stage  targets  normal-hp    boss-hp      gold   gold-level  dps-for-60s")
    gold_total = 0.0
    for chapter in range(1, CHAPTERS + 1):
        for stage in range(1, STAGES_PER_CHAPTER + 1):
            count, hp, gold, boss = stage_totals(chapter, stage)
            gold_total += gold * 3  # a stage is typically played about three times before moving on
            level = 0
            while sum(upgrade_cost(l) for l in range(level + 1)) * 3 <= gold_total:
                level += 1
            print(f"{stage_label(chapter, stage):>5} {count:8d} {hp:10.3g} {boss:10.3g} {gold:9.3g} {level:10d}"
                  f" {(hp + boss) / 60:12.3g}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", action="store_true", help="print the pacing table instead of writing")
    parser.add_argument("--check", action="store_true", help="read the committed tables back and check them")
    args = parser.parse_args()
    if args.report:
        report()
        return
    if args.check:
        sys.exit(0 if check() else 1)
    write_content()
    write_content_pattern()
    write_stage_waves()
    write_formations()
    write_challenge()
    write_milky_way()
    weapons = write_weapons()
    write_iap()
    write_medals()
    write_skins()
    write_engines()
    write_growth_draw_config()
    write_pass_quests()
    write_daily_check()
    write_pass_rewards()
    write_leaderboards()
    write_laboratory()
    write_weekly_boss()
    write_guide_quests()
    print(f"wrote {DATA.relative_to(ROOT)}: {weapons} weapon rows, {len(list(WAVES.glob('*.csv')))} formations")


if __name__ == "__main__":
    main()
