#!/usr/bin/env python3
"""Writes the weapon effect assets: the effect templates under assets/Prefabs/VFX/SpaceShooter and the baked
clip of each under assets/BakedVFX (the template's resource path below that folder).

The build never runs this: the generated files are committed. Change something here, run
`python3 scripts/gen_vfx_assets.py`, and commit the script together with its output. `--check` reads the
files back and checks that every weapon type of the design tables in assets/Data has its shot, impact and
muzzle templates and a clip of the current bake version, whose stored collision capsules match its draws.

A template is an object tree of particle systems and, for shots, a trail. A clip is what the game plays
instead of the particles: quads (with normals, colours, texture coordinates and one sub-mesh of
triangles) sampled at a fixed frame rate, x along the direction of travel, each frame
with the capsule of the projectile body. What the effects look like is ours to choose; the paths are the
game's effect catalog.
"""

import argparse
import csv
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
DATA = ASSETS / "Data"

BAKE_VERSION = 11
FRAME_RATE = 30
P1 = "Prefabs/VFX/SpaceShooter/P1/Projectiles/"
P2 = "Prefabs/VFX/SpaceShooter/P2/Projectile/"

# Per weapon type: its shot, impact and muzzle template.
CATALOG = {
    "Projectile": (P1 + "PlasmaProjectiles/pref_Plasma_Projectile_01", P1 + "LaserProjectiles/pref_Laser_Hit_01",
                   P2 + "EnergyProjectiles/pref_Energy_Flare_04"),
    "Spread": (P1 + "LaserProjectiles/pref_Laser_Projectile_04", P1 + "LaserProjectiles/pref_Laser_Hit_01",
               P2 + "WaveProjectiles/pref_Wave_Flare_03"),
    "Pierce": (P2 + "EnergyProjectiles/pref_Energy_Projectile_02", P2 + "EnergyProjectiles/pref_Energy_Hit_02",
               P1 + "PlasmaProjectiles/pref_Plasma_Flare_03"),
    "Explode": (P1 + "PlasmaProjectiles/pref_Plasma_Projectile_04", P2 + "WaveProjectiles/pref_Wave_Hit_01",
                P2 + "WaveProjectiles/pref_Wave_Flare_01"),
    "Missile": (P1 + "PlasmaProjectiles/pref_Plasma_Projectile_03", P2 + "WaveProjectiles/pref_Wave_Hit_03",
                P1 + "PlasmaProjectiles/pref_Plasma_Flare_01"),
    "Laser": (P1 + "PlasmaProjectiles/pref_Plasma_Projectile_05", P2 + "EnergyProjectiles/pref_Energy_Hit_04",
              P2 + "SphereProjectiles/pref_Sphere_Flare_03"),
    "ThreeAttack": (P2 + "SphereProjectiles/pref_Sphere_Projectile_03", P2 + "WaveProjectiles/pref_Wave_Hit_02",
                    P2 + "SphereProjectiles/pref_Sphere_Flare_05"),
}

# Body length and half-width of each shot, clip-local units, and the sideways offsets (in half-widths) of
# the trails it draws besides its main one.
SHOTS = {
    "Projectile": (1.0, 0.22, ()),
    "Spread": (1.4, 0.12, ()),
    "Pierce": (2.0, 0.18, ()),
    "Explode": (1.0, 0.35, ()),
    "Missile": (1.6, 0.2, (0,)),
    "Laser": (2.4, 0.14, ()),
    "ThreeAttack": (0.7, 0.3, (-1, 1)),
}

ENERGY, CORE, GLOW, ACCENT = range(4)  # colour roles of the draws


# --- What the design tables use ------------------------------------------------------------------

def weapon_types():
    with open(DATA / "Weapon.csv", encoding="utf-8", newline="") as file:
        return sorted({row["Type"] for row in csv.DictReader(file)}, key=list(CATALOG).index)


# --- Clips ---------------------------------------------------------------------------------------

def family(path):
    """"Plasma" for ".../pref_Plasma_Projectile_01"."""
    return path.rsplit("/", 1)[1].split("_")[1]


def number(value):
    return round(value, 4)


def quad(name, x0, x1, half_height):
    """Two triangles facing the camera (-z), white, the texture stretched over them."""
    vertices = [(x0, -half_height), (x1, -half_height), (x1, half_height), (x0, half_height)]
    return {"_name": name, "_vertices": [number(v) for x, y in vertices for v in (x, y, 0)],
            "_normals": [0, 0, -1] * 4, "_colors": [255, 255, 255, 255] * 4, "_uv": [0, 0, 1, 0, 1, 1, 0, 1],
            "_subMeshes": [[0, 2, 1, 0, 3, 2]]}


def draw(mesh, material, role, body=False, order=0):
    return {"_mesh": mesh, "_material": material, "_subMesh": 0, "_sortingOrder": order, "_colorRole": role,
            "_affectsProjectileCollision": body}


def collision(draws):
    """The capsule along x that spans the body draws, with their half-height as radius."""
    bodies = [d["_mesh"]["_vertices"] for d in draws if d["_affectsProjectileCollision"] and d.get("_mesh")]
    if not bodies:
        return {"_valid": False, "_back": 0, "_forward": 0, "_halfWidth": 0}
    xs = [v[i] for v in bodies for i in range(0, len(v), 3)]
    ys = [v[i] for v in bodies for i in range(1, len(v), 3)]
    half_width = max(abs(min(ys)), abs(max(ys)), 0.001)
    return {"_valid": True, "_back": number(max(0.0, -min(xs) - half_width)),
            "_forward": number(max(0.0, max(xs) - half_width)), "_halfWidth": number(half_width)}


def frame(draws):
    return {"_draws": draws, "_collision": collision(draws)}


def no_trail():
    return trail("", (0, 0, 0), 0, 0, 0)


def trail(material, position, order, time, width):
    return {"_material": material, "_localPosition": {"x": position[0], "y": position[1], "z": position[2]},
            "_sortingOrder": order, "_time": time, "_widthMultiplier": width, "_minVertexDistance": 0.05,
            "_widthCurve": [{"_time": 0, "_value": 1}, {"_time": 1, "_value": 0}],
            "_colorGradient": [{"_time": 0, "_color": {"r": 1, "g": 1, "b": 1, "a": 1}},
                               {"_time": 1, "_color": {"r": 1, "g": 1, "b": 1, "a": 0}}],
            "_alignment": 0, "_textureMode": 0, "_numCornerVertices": 2, "_numCapVertices": 2}


def clip(path, duration, loop, loop_start, frames, main_trail, more_trails):
    return {"_sourceResourcePath": path, "_bakeVersion": BAKE_VERSION, "_frameRate": FRAME_RATE,
            "_duration": duration, "_loop": loop, "_loopStartTime": loop_start, "_pathTrail": main_trail,
            "_additionalPathTrails": more_trails, "_frames": frames}


def frame_count(duration):
    return round(duration * FRAME_RATE)


def shot_clip(path, weapon_type):
    """A looping body that pulses, led by a flare; the first pass opens with a brighter launch."""
    length, half_width, side_trails = SHOTS[weapon_type]
    fx = family(path)
    materials = {role: f"Materials/VFX/{fx}_{role}" for role in ("Core", "Glow", "Energy", "Accent", "Trail")}
    duration, count = 0.5, frame_count(0.5)
    back, front = -0.35 * length, 0.65 * length
    frames = []
    for i in range(count):
        pulse = 1 + 0.08 * math.sin(2 * math.pi * i / count)
        launch = 1.3 if i < 3 else 1
        frames.append(frame([
            draw(quad(f"Streak_{i}", back * 2, 0, half_width * 0.5), materials["Energy"], ENERGY),
            draw(quad(f"Body_{i}", back, front, half_width * pulse), materials["Core"], CORE, body=True, order=1),
            draw(quad(f"Glow_{i}", back * 1.3, front * 1.3, half_width * 1.8 * pulse * launch), materials["Glow"], GLOW),
            draw(quad(f"Flare_{i}", front - half_width, front + half_width, half_width * launch), materials["Accent"],
                 ACCENT, order=2),
        ]))
    main = trail(materials["Trail"], (back, 0, 0), -1, 0.18, number(2 * half_width))
    sides = [trail(materials["Trail"], (back, side * half_width, 0), -2, 0.12, number(half_width))
             for side in side_trails]
    return clip(path, duration, True, 0.1, frames, main, sides)


def impact_clip(path):
    """A ring that grows and fades around a flash that shrinks; nothing in it is the projectile body."""
    fx = family(path)
    duration, count = 0.3, frame_count(0.3)
    frames = []
    for i in range(count):
        t = i / (count - 1)
        ring, flash = 0.2 + 0.8 * t, 0.5 * (1 - t) + 0.05
        frames.append(frame([
            draw(quad(f"Ring_{i}", -ring, ring, ring), f"Materials/VFX/{fx}_Energy", ENERGY),
            draw(quad(f"Flash_{i}", -flash, flash, flash), f"Materials/VFX/{fx}_Core", CORE, order=1),
            draw(quad(f"Sparks_{i}", -ring * 1.2, ring * 1.2, 0.04), f"Materials/VFX/{fx}_Accent", ACCENT, order=2),
        ]))
    return clip(path, duration, False, 0, frames, no_trail(), [])


def muzzle_clip(path):
    """A flash ahead of the barrel that shrinks away."""
    fx = family(path)
    duration, count = 0.2, frame_count(0.2)
    frames = []
    for i in range(count):
        size = 0.5 * (1 - i / count) + 0.05
        frames.append(frame([
            draw(quad(f"Flash_{i}", 0, 2 * size, size), f"Materials/VFX/{fx}_Core", CORE),
            draw(quad(f"Glow_{i}", -size, 3 * size, 1.5 * size), f"Materials/VFX/{fx}_Glow", GLOW, order=1),
        ]))
    return clip(path, duration, False, 0, frames, no_trail(), [])


# --- Templates -----------------------------------------------------------------------------------

def particles(name):
    return {"name": name, "components": [{"type": "ParticleSystem"}]}


def shot_template(weapon_type):
    length, half_width, _ = SHOTS[weapon_type]
    return {"components": [{"type": "ParticleSystem"}], "children": [
        particles("Core"), particles("Glow"), particles("Flare"),
        {"name": "Trail", "position": [-0.35 * length, 0, 0], "components": [{"type": "TrailRenderer", "fields": {
            "time": 0.18, "startWidth": number(2 * half_width), "endWidth": 0, "sortingLayerName": "VFX",
            "sortingOrder": 19}}]},
    ]}


def impact_template():
    return {"components": [{"type": "ParticleSystem"}],
            "children": [particles("Ring"), particles("Flash"), particles("Sparks")]}


def muzzle_template():
    return {"components": [{"type": "ParticleSystem"}], "children": [particles("Flash"), particles("Glow")]}


# --- Writing -------------------------------------------------------------------------------------

def effects():
    """(resource path, template, clip) of every effect the catalog names, each once."""
    found = {}
    for weapon_type, (shot, impact, muzzle) in CATALOG.items():
        found[shot] = (shot_template(weapon_type), shot_clip(shot, weapon_type))
        found.setdefault(impact, (impact_template(), impact_clip(impact)))
        found.setdefault(muzzle, (muzzle_template(), muzzle_clip(muzzle)))
    return found


def write_json(path, document, indent):
    path.parent.mkdir(parents=True, exist_ok=True)
    separators = None if indent else (",", ":")
    path.write_text(json.dumps(document, indent=indent, separators=separators) + "\n", encoding="utf-8",
                    newline="\n")


def write_effects():
    for path, (template, baked) in effects().items():
        write_json(ASSETS / f"{path}.json", template, 2)
        write_json(ASSETS / "BakedVFX" / f"{path}.json", baked, None)


# --- Checking ------------------------------------------------------------------------------------

def check():
    problems = []
    for weapon_type in weapon_types():
        for path in CATALOG[weapon_type]:
            template = ASSETS / f"{path}.json"
            baked = ASSETS / "BakedVFX" / f"{path}.json"
            if not template.is_file():
                problems.append(f"{weapon_type}: no template '{path}'")
            if not baked.is_file():
                problems.append(f"{weapon_type}: no baked clip 'BakedVFX/{path}'")
                continue
            stored = json.loads(baked.read_text(encoding="utf-8"))
            if stored.get("_sourceResourcePath") != path:
                problems.append(f"BakedVFX/{path}: baked from '{stored.get('_sourceResourcePath')}'")
            if stored.get("_bakeVersion") != BAKE_VERSION:
                problems.append(f"BakedVFX/{path}: bake version {stored.get('_bakeVersion')}, not {BAKE_VERSION}")
            if not stored.get("_frames"):
                problems.append(f"BakedVFX/{path}: no frames")
            for index, baked_frame in enumerate(stored.get("_frames", [])):
                if baked_frame.get("_collision") != collision(baked_frame.get("_draws", [])):
                    problems.append(f"BakedVFX/{path}: frame {index} stores a collision its draws do not give")
    for problem in problems:
        print(problem, file=sys.stderr)
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="read the files back and check their coverage")
    if parser.parse_args().check:
        sys.exit(0 if check() else 1)
    write_effects()


if __name__ == "__main__":
    main()
