#pragma once
// The loading-screen view the loader forwards to, and the kinds of loading screen.

#include <string>

namespace halvicorn {

enum class LoadingType { Splash = 0, Generic = 1, IAPProcess = 2, SceneLoad = 3, Network = 4 };

// The member's name ("Splash", "SceneLoad", …), as views receive it.
std::string LoadingTypeName(LoadingType type);

class ILoaderUI {
public:
    virtual ~ILoaderUI() = default;
    virtual void Show(const std::string& typeKey) = 0;
    virtual void SetProgress(float progress01) = 0;
    virtual void Hide() = 0;
};

}  // namespace halvicorn
