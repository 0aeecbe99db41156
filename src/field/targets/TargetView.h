#pragma once
// The view that shows one target. Least form until the target views land: the model it is bound to.

namespace quorbit {

class TargetModel;

class TargetView {
public:
    // None while unbound.
    TargetModel* Model() const { return model_; }
    void SetModel(TargetModel* model) { model_ = model; }

private:
    TargetModel* model_ = nullptr;
};

}  // namespace quorbit
