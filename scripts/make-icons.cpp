// Draws the application icon at one size and writes it as a PAM image (RGB_ALPHA) to stdout:
// the two ribbons, blue and red, twisting around each other on black, each shaded dark at its
// edges and light in its middle. scripts/make-icons turns the output into PNG files.
// Each pixel averages a 4x4 grid of samples, so the edges are smooth at every size.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Shade across a ribbon, 1 in its middle falling to 0 at its edges; negative outside it.
double ribbonShade(double u, double centre) {
    constexpr double halfWidth = 0.135;
    const double d = std::abs(u - centre) / halfWidth;
    return d < 1 ? std::cos(d * std::numbers::pi / 2) : -1;
}

Rgb blueRamp(double s) {
    return {0.55 * s * s, 0.62 * s * s, 0.22 + 0.78 * s};
}
Rgb redRamp(double s) {
    return {0.22 + 0.78 * s, 0.50 * s * s, 0.45 * s * s};
}

// u, v in 0..1 across and down. The centres swing in opposite phase, so the ribbons cross
// twice; the one swinging forward (cos > 0) is in front where they overlap.
Rgb sample(double u, double v) {
    const double phase = 2 * std::numbers::pi * (0.85 * v + 0.08);
    const double swing = 0.23 * std::sin(phase);
    const double blue = ribbonShade(u, 0.5 + swing);
    const double red = ribbonShade(u, 0.5 - swing);
    const bool blueInFront = std::cos(phase) > 0;
    if (blue >= 0 && (blueInFront || red < 0))
        return blueRamp(blue);
    if (red >= 0)
        return redRamp(red);
    return {};
}

unsigned char toByte(double c) {
    return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

} // namespace

int main(int argc, char** argv) {
    const int size = argc == 2 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: %s SIZE (16..1024)\n", argv[0]);
        return 2;
    }
    constexpr int grid = 4;
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb sum;
            for (int sy = 0; sy < grid; ++sy) {
                for (int sx = 0; sx < grid; ++sx) {
                    const Rgb c =
                        sample((x + (sx + 0.5) / grid) / size, (y + (sy + 0.5) / grid) / size);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            constexpr double n = grid * grid;
            pixels.insert(pixels.end(),
                          {toByte(sum.r / n), toByte(sum.g / n), toByte(sum.b / n), 255});
        }
    }
    std::printf("P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", size,
                size);
    std::fwrite(pixels.data(), 1, pixels.size(), stdout);
    return 0;
}
