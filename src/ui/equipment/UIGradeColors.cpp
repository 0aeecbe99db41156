/*
 * Parses each hexadecimal string on its own, so an unreadable one does not affect the other
 * colour.
 */
#include "ui/equipment/UIGradeColors.h"

#include "ui/equipment/UIGradePalette.h"

namespace quorbit {

UIGradeColors UIGradeColors::Pair(std::string_view textHex, std::string_view backgroundHex) {
    return {UIGradePalette::Hex(textHex), UIGradePalette::Hex(backgroundHex)};
}

}  // namespace quorbit
