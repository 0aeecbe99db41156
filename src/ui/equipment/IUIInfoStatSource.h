#pragma once
// A view that supplies the stat lines below it with their icon and value.

#include <string>

#include "ui/equipment/StatType.h"

namespace quorbit {

class IUIInfoStatSource {
public:
    virtual ~IUIInfoStatSource() = default;
    // False when this source has nothing for the stat; the line then shows its own default.
    virtual bool TryGetInfoStat(StatType stat, std::string& iconName, std::string& value) = 0;
};

}  // namespace quorbit
