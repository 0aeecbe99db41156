#pragma once
// The preference store behind the wallet's default storage.

#include "framework/currency/ICurrencyPreferences.h"

namespace halvicorn {

// The process's preference store. Until the app's persistent store is connected here, this
// is a store held in memory for the run, emptied by ResetStatics.
ICurrencyPreferences& ProcessCurrencyPreferences();

}  // namespace halvicorn
