#pragma once
// The images the projectile visual draws itself: white, with the alpha of each shape, uploaded once and
// then unreadable to the processor.

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace quorbit::ProjectileVfxImages {

// Alpha at pixel column j, row i of an n x n image.
float DiscAlpha(int j, int i, int n);
float BeamLineAlpha(int j, int i, int n);
float SmokeAlpha(int j, int i, int n);
float SparkAlpha(int j, int i, int n);

// Each call draws a new image: a soft disc (96 px), a horizontal bar with a bright core (128 px), a noisy
// puff (96 px) and a cross-shaped glint (64 px).
engine::Texture2DHandle DrawDisc();
engine::Texture2DHandle DrawBeamLine();
engine::Texture2DHandle DrawSmoke();
engine::Texture2DHandle DrawSpark();

// The whole texture, pivot at the centre, one world unit wide.
engine::SpriteHandle WholeSprite(const engine::Texture2DHandle& texture);

}  // namespace quorbit::ProjectileVfxImages
