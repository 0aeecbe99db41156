#pragma once
// A backdrop layer's opacity through a cross-fade: from one alpha to another over a duration, along
// the smoothstep curve 3t² - 2t³. A layer fading out may be marked to be dropped once it is gone.

namespace quorbit {

class BackdropFade {
public:
    // Seconds of a cross-fade between two arts.
    static constexpr float SpriteFadeDuration = 0.75f;

    // Opacity factor, 1 until a fade changes it.
    float Alpha() const { return alpha_; }
    bool Fading() const { return fading_; }

    // Starts a fade at from; durations are at least 0.01 s.
    void BeginFade(float from, float to, float duration, bool destroyAfterFade);
    // From 0 to 1, kept afterwards.
    void FadeIn(float duration) { BeginFade(0, 1, duration, false); }
    // From the current alpha to 0, then to be dropped.
    void FadeOut(float duration) { BeginFade(alpha_, 0, duration, true); }
    // Advances a running fade by dt seconds (negative counts as 0); true when the alpha was set.
    bool Update(float dt);
    // A fade-out to be dropped has ended with nothing left to see.
    bool Gone() const;

private:
    float alpha_ = 1;
    float from_ = 1;
    float to_ = 1;
    float duration_ = 0;
    float elapsed_ = 0;
    bool fading_ = false;
    bool destroyAfterFade_ = false;
};

}  // namespace quorbit
