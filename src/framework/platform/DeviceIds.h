#pragma once
// The device's identifiers; each is none when unknown.

#include <optional>
#include <string>

namespace halvicorn {

struct DeviceIds {
    std::optional<std::string> OstrelDeviceId;  // the engine's unique identifier of the device
    std::optional<std::string> Gaid;            // the advertising identifier on Android
    std::optional<std::string> Idfa;            // the advertising identifier on iOS
    std::optional<std::string> Idfv;            // the vendor identifier on iOS
    std::optional<std::string> Asid;            // the app-set identifier

    // The engine identifier empty, the others none.
    static DeviceIds Empty() { return DeviceIds{.OstrelDeviceId = std::string()}; }

    friend bool operator==(const DeviceIds&, const DeviceIds&) = default;
};

}  // namespace halvicorn
