#pragma once
// A click on a purchase button, apart from the button itself.

#include <string>

namespace halvicorn {

// Starts the purchase of the SKU through the hub when the store is initialised and the SKU is not
// pending; otherwise logs why and starts nothing. True when the purchase was started.
bool ClickIAPButton(const std::string& sku);

}  // namespace halvicorn
