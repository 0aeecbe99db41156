#pragma once
// The preference store behind the wallet's default storage.

#include "framework/currency/ICurrencyPreferences.h"

namespace halvicorn {

// The process's preference store (the platform's, in the app's data folder).
ICurrencyPreferences& ProcessCurrencyPreferences();

}  // namespace halvicorn
