#pragma once
// Which purchase button was enabled (or given its SKU) last, per SKU: with several buttons for one SKU
// on screen, only that one announces a completed purchase. Buttons are told apart by an id each takes.

#include <cstdint>
#include <string_view>

namespace halvicorn {

using IAPButtonId = std::uint64_t;

class IAPButtonRegistry {
public:
    IAPButtonRegistry() = delete;

    // A new id for a button; never 0.
    static IAPButtonId NewId();
    // The button becomes the last one for the SKU (on enable, or given the SKU while active).
    static void RecordLast(std::string_view sku, IAPButtonId button);
    // On disable: the SKU's entry goes when it names this button.
    static void Release(std::string_view sku, IAPButtonId button);
    // Whether the button is the last one recorded for the SKU.
    static bool IsLast(std::string_view sku, IAPButtonId button);

    // No entries.
    static void ResetStatics();
};

}  // namespace halvicorn
