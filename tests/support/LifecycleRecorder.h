/*
 * Each hook override passes its name to one helper, which appends to a journal the test owns.
 * Recorders given the same journal interleave their entries there, which shows the order of hooks
 * across components.
 */
#pragma once
// A component that records its lifecycle hooks as "label:Hook" into a shared journal.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class LifecycleRecorder : public engine::Component {
public:
    LifecycleRecorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    // Runs inside Update, after it is recorded.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        // An unset std::function throws when called, so the callback stays optional.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Record(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    // Label "A" and hook "Awake" give "A:Awake".
    void Record(const char* hook) { journal_.push_back(label_ + ":" + hook); }

    // Held by reference, so the journal must outlive the component, whose OnDestroy still appends
    // to it.
    Journal& journal_;
    std::string label_;
};

}  // namespace testing_support
