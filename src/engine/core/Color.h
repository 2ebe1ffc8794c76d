// A colour with straight (not premultiplied) alpha, each channel from 0 to 1.
#pragma once

#include <optional>
#include <string_view>

namespace pelrook {

struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    static const Color White, Black, Clear;

    // "#" and 3, 4, 6 or 8 hexadecimal digits, or a name such as "red" for a colour of the game's palette.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    constexpr Color operator+(const Color& o) const { return {R + o.R, G + o.G, B + o.B, A + o.A}; }
    constexpr Color operator-(const Color& o) const { return {R - o.R, G - o.G, B - o.B, A - o.A}; }
    constexpr Color operator*(const Color& o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
    constexpr Color operator*(float f) const { return {R * f, G * f, B * f, A * f}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{1, 1, 1, 0};

}  // namespace pelrook
