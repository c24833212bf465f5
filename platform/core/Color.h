#pragma once
// Colour values: 0x00BBGGRR is a direct colour (red in the low byte); 0xFF0000nn names system
// colour nn, resolved to a direct colour only where it is drawn (platform_widgets' ColorToRGB).

#include <cstdint>

namespace platform {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowFrame = 0xFF000006;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clBtnFace = 0xFF00000F;

constexpr bool isSystemColor(TColor c) {
    return (c & 0xFF000000u) == 0xFF000000u;
}
constexpr std::uint8_t redOf(TColor c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t greenOf(TColor c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t blueOf(TColor c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
constexpr TColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}

} // namespace platform
