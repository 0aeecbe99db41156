#!/usr/bin/env python3
"""Writes the sample theme assets: the five configuration assets under assets/Config, the sprite atlases
under assets/Atlases and the loose sprites under assets/Sprites.

The build never runs this: the generated files are committed. Change something here, run
`python3 scripts/gen_theme_assets.py`, and commit the script together with its output. `--check` reads the
files back and checks that every weapon grade and type, chapter and skin of the design tables in
assets/Data has its art (useful after editing a file by hand).

Sprites are records, not pictures: a name and a rect in an imagined texture. A sheet (".sprite") holds the
slices of one texture, an atlas (".spriteatlas") packs many; both list {"sprites": [...]}.
"""

import argparse
import csv
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
DATA = ASSETS / "Data"

GRADES = ["D", "C", "B", "A", "S", "SS", "SSS", "X", "XX", "XXX", "Z", "ZZ", "ZZZ"]
TYPES = ["Projectile", "Spread", "Pierce", "Explode", "Missile", "Laser", "ThreeAttack"]
VARIANTS = 3           # monster variants per chapter
CONTENT_SETS = 3       # enemy sets of the boss raid and the invasion
CELL = 128             # pixels of one sprite in the imagined textures
PIXELS_PER_UNIT = 100


# --- What the design tables use ------------------------------------------------------------------

def read_rows(name):
    with open(DATA / f"{name}.csv", encoding="utf-8", newline="") as file:
        return list(csv.DictReader(file))


def weapon_variants():
    """(grade index, type index) of every weapon row."""
    return sorted({(GRADES.index(r["Grade"]), TYPES.index(r["Type"])) for r in read_rows("Weapon")})


def chapters():
    """Every chapter the stage waves name ("3-2" is chapter 3)."""
    return sorted({int(r["Stage"].split("-")[0]) for r in read_rows("Stage_Wave") if r["Stage"]})


def skin_pictures():
    rows = read_rows("Skin")
    return sorted({int(r["CatIndex"]) for r in rows}), sorted({int(r["FaceIndex"]) for r in rows})


# --- Names the game asks for ---------------------------------------------------------------------

def type_code(type_index):
    return chr(ord("A") + type_index) if 1 <= type_index <= 6 else "A"


def mount_sprites(grade, type_index):
    """The mount's sprite and every animation frame the mount rules may name for it."""
    if grade < 2:
        return [f"Weapon_{grade + 1}"]
    stem = f"Weapon_{type_code(type_index)}_{min(max(grade - 1, 1), 13)}"
    last = 4 if type_index == TYPES.index("Spread") else 2  # spread overlays run up to -4
    return [f"{stem}-{n}" for n in range(1, last + 1)]


def monster_sprites(chapter):
    """Each variant's picture with two walking frames, and the boss with its frames."""
    names = []
    for base in [f"Enemy_{chapter}F{v}" for v in range(1, VARIANTS + 1)] + [f"Boss_{chapter}"]:
        names += [base, f"{base}-1", f"{base}-2"]
    return names


# --- Writing -------------------------------------------------------------------------------------

def sprite(name, index):
    return {"name": name, "rect": [index % 16 * CELL, index // 16 * CELL, CELL, CELL],
            "pivot": {"x": 0.5, "y": 0.5}, "pixelsPerUnit": PIXELS_PER_UNIT}


def write_json(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=2) + "\n", encoding="utf-8", newline="\n")


def write_sprites(path, names):
    write_json(path, {"sprites": [sprite(name, i) for i, name in enumerate(names)]})


def write_atlases():
    weapons = [name for grade, type_index in weapon_variants() for name in mount_sprites(grade, type_index)]
    write_sprites(ASSETS / "Atlases" / "Weapon.spriteatlas", list(dict.fromkeys(weapons)))
    write_sprites(ASSETS / "Atlases" / "Monster.spriteatlas",
                  [name for chapter in chapters() for name in monster_sprites(chapter)])
    cats, faces = skin_pictures()
    write_sprites(ASSETS / "Atlases" / "Character.spriteatlas",
                  [f"Skin_{c}" for c in cats] + [f"Face_{f}" for f in faces])


def write_loose_sprites():
    sprites = ASSETS / "Sprites"
    for chapter in chapters():
        write_sprites(sprites / "Background" / f"Bg_{chapter}.sprite", [f"Bg_{chapter}"])
    for folder, prefix in (("Boss", "BossContent_"), ("Invasion", "InvasionEnemy_")):
        for number in range(1, CONTENT_SETS + 1):
            base = f"{prefix}{number}"
            write_sprites(sprites / "Content" / folder / f"{base}.sprite", [f"{base}_0", f"{base}_1"])
    for number in (1, 2):
        write_sprites(sprites / "Content" / "MilkyWay" / f"MilkyWay_{number}.sprite", [f"MilkyWay_{number}"])
    for day in range(1, 8):  # tower days, Monday 1 .. Sunday 7: the boss and the arena's backdrop
        for base in (f"Subjugation_Boss_{day}", f"Subjugation_Bg_{day}"):
            write_sprites(sprites / "Content" / "WeeklyBoss" / f"{base}.sprite", [base])


def grade_ramp(count, step):
    return [round(1 + step * i, 3) for i in range(count)]


def write_configs():
    config = ASSETS / "Config"
    write_json(config / "StageLayout.json", {
        "_direction": 1, "_layout": 1, "_useDiagonalRightLayout": False, "_targetCount": 200,
        "_gridColumns": 2, "_targetXSpacing": 1.05, "_targetYSpacing": 0.75, "_targetJitterX": 0.35,
        "_targetJitterY": 0.25, "_targetRowOffset": 0.35, "_targetFirstInset": 9.5, "_useTargetZones": True,
        "_targetZoneColumns": 3, "_targetZoneRows": 3, "_targetZoneMonsters": 5, "_targetZoneOverlap": 0.35,
        "_targetIntroSpreadX": 2.4, "_targetIntroSpreadY": 3.2, "_targetIntroTriggerDistance": 15,
        "_targetIntroDuration": 0.42, "_targetIntroStagger": 0.012,
        "_scrollingBackgrounds": [{
            "_sprite": "Sprites/Background/Bg_1",
            "_stageSprites": [f"Sprites/Background/Bg_{c}" for c in chapters()],
            "_scale": 1, "_scrollSpeed": 1, "_scrollMultiplier": 1,
            "_color": {"r": 1, "g": 1, "b": 1, "a": 1}, "_offset": {"x": 0, "y": 0}, "_sortingOrder": -500,
        }],
        "_followPlayerX": False, "_timeLimit": 120,
    })
    write_json(config / "WeaponVisualTheme.json", {"_atlas": "Atlases/Weapon"})
    # No overrides: the mount rules' own naming and tables apply.
    write_json(config / "PlayerVisualTheme.json", {
        "_weaponEntries": [], "_defaultBodyFrameInterval": 0.1, "_defaultOverlayFrameInterval": 0.07})
    bursts = {"Explode", "Missile"}
    write_json(config / "WeaponVfxTuning.json", {
        "_entries": [{
            "Type": i, "ShotVfxPath": "", "EnableBurstVfx": name in bursts, "BurstVfxPath": "",
            "ShotScale": {"x": 0, "y": 0, "z": 0}, "BurstScale": {"x": 0, "y": 0, "z": 0},
            "BurstRadiusVisualScale": 0.6, "ShotWidthMultiplier": 1, "ShotTrailLengthMultiplier": 1,
            "MuzzleGradeScales": grade_ramp(5, 0.05), "ProjectileGradeScales": grade_ramp(10, 0.05),
            "ImpactGradeScales": grade_ramp(10, 0.05),
        } for i, name in enumerate(TYPES)],
        # No palettes: every grade uses its computed default.
        "_gradePalettes": [],
        "_laserTiming": {"ChargePulseOneDelay": 0.06, "ChargePulseTwoDelay": 0.12, "ReleaseDelay": 0.18,
                         "BeamTelegraphTime": 0, "BeamExpandTime": 0.06, "BeamHoldTime": 0.16,
                         "BeamCollapseTime": 0.12},
        "_ricochetTiming": {"BounceDelay": 0.08},
    })
    write_json(config / "TargetTheme.json", {
        "_monsterAtlas": "Atlases/Monster", "_targetSpritePrefix": "Enemy", "_targetVariantPrefix": "F",
        "_targetVariantCount": VARIANTS})


# --- Checking ------------------------------------------------------------------------------------

def sprite_names(path):
    return {s["name"] for s in json.loads(path.read_text(encoding="utf-8"))["sprites"]}


def check():
    problems = []

    def need(names, held, where):
        problems.extend(f"{where}: no sprite '{n}'" for n in names if n not in held)

    for name in ("StageLayout", "WeaponVisualTheme", "PlayerVisualTheme", "WeaponVfxTuning", "TargetTheme"):
        json.loads((ASSETS / "Config" / f"{name}.json").read_text(encoding="utf-8"))
    weapons = sprite_names(ASSETS / "Atlases" / "Weapon.spriteatlas")
    for grade, type_index in weapon_variants():
        need(mount_sprites(grade, type_index), weapons, "Atlases/Weapon")
    monsters = sprite_names(ASSETS / "Atlases" / "Monster.spriteatlas")
    for chapter in chapters():
        need(monster_sprites(chapter), monsters, "Atlases/Monster")
    characters = sprite_names(ASSETS / "Atlases" / "Character.spriteatlas")
    cats, faces = skin_pictures()
    need([f"Skin_{c}" for c in cats] + [f"Face_{f}" for f in faces], characters, "Atlases/Character")
    layout = json.loads((ASSETS / "Config" / "StageLayout.json").read_text(encoding="utf-8"))
    for layer in layout["_scrollingBackgrounds"]:
        for path in [layer["_sprite"]] + layer["_stageSprites"]:
            if not (ASSETS / f"{path}.sprite").is_file():
                problems.append(f"Config/StageLayout: no sprite at '{path}'")
    for problem in problems:
        print(problem, file=sys.stderr)
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="read the files back and check their coverage")
    if parser.parse_args().check:
        sys.exit(0 if check() else 1)
    write_configs()
    write_atlases()
    write_loose_sprites()


if __name__ == "__main__":
    main()
