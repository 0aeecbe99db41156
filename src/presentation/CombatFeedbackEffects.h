#pragma once
// The live effects of the combat feedback and how each is drawn at its progress t (0 at its start, 1 at
// its end): a hit or break burst, a line-hit spark and a reward coin.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"

namespace quorbit {

// Where and how an effect sprite is drawn.
struct FeedbackPose {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity();
    engine::Vector3 scale = engine::Vector3::One();
    float alpha = 1;
};

// The effect's scene object and its sprite renderer.
struct FeedbackSprite {
    engine::ObjectHandle object;
    engine::Ref<engine::SpriteRenderer> renderer;
};

struct Burst {
    FeedbackSprite sprite;
    engine::Vector3 Start;
    float Elapsed = 0;
    bool IsBreak = false;

    // Grows from its start scale and fades out.
    FeedbackPose At(float t) const;
};

struct CoinDrop {
    FeedbackSprite sprite;
    engine::Vector3 Start;
    engine::Vector3 Peak;
    engine::Vector3 End;
    float Elapsed = 0;
    // Seconds before the coin shows.
    float Delay = 0;
    // Degrees per unit of progress.
    float RotationSpeed = 0;
    float Scale = 1;

    // Flies its arc through Peak in the first 72 % of its life and shrinks and fades over the last 48 %.
    FeedbackPose At(float t) const;
};

struct LineHitSpark {
    FeedbackSprite sprite;
    engine::Vector3 Start;
    engine::Quaternion Rotation = engine::Quaternion::Identity();
    float StartScale = 1;
    float Elapsed = 0;

    // Stretches along its length, swells mid-life and shrinks as it fades.
    FeedbackPose At(float t) const;
};

}  // namespace quorbit
