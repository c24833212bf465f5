// Draws the application icon and writes it to stdout, either at one size as a PAM image
// (RGB_ALPHA) or as a scalable SVG drawing: the two ribbons, blue and red, twisting around each
// other on black, each shaded dark at its edges and light in its middle. scripts/make-icons
// turns the output into the icon files.
// The bitmap averages a 4x4 grid of samples per pixel, so the edges are smooth at every size.
// The drawing follows the same ribbons: each is cut into thin slanted pieces, shaded across by a
// gradient that follows the piece's slant, and the ribbon in front drawn last.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

enum class Ribbon { Blue, Red };

constexpr double HalfWidth = 0.135;

// Shade across a ribbon at a distance d from its middle, in half widths (0..1): 1 in its middle
// falling to 0 at its edges.
double shadeAt(double d) {
    return std::cos(d * std::numbers::pi / 2);
}

Rgb ramp(Ribbon ribbon, double s) {
    if (ribbon == Ribbon::Blue)
        return {0.55 * s * s, 0.62 * s * s, 0.22 + 0.78 * s};
    return {0.22 + 0.78 * s, 0.50 * s * s, 0.45 * s * s};
}

// u, v in 0..1 across and down. The centres swing in opposite phase, so the ribbons cross
// twice; the one swinging forward (cos > 0) is in front where they overlap.
double phaseAt(double v) {
    return 2 * std::numbers::pi * (0.85 * v + 0.08);
}
double centre(Ribbon ribbon, double v) {
    const double swing = 0.23 * std::sin(phaseAt(v));
    return ribbon == Ribbon::Blue ? 0.5 + swing : 0.5 - swing;
}
Ribbon inFront(double v) {
    return std::cos(phaseAt(v)) > 0 ? Ribbon::Blue : Ribbon::Red;
}

Rgb sample(double u, double v) {
    const Ribbon front = inFront(v);
    const Ribbon back = front == Ribbon::Blue ? Ribbon::Red : Ribbon::Blue;
    for (const Ribbon ribbon : {front, back}) {
        const double d = std::abs(u - centre(ribbon, v)) / HalfWidth;
        if (d < 1)
            return ramp(ribbon, shadeAt(d));
    }
    return {};
}

unsigned char toByte(double c) {
    return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

std::string hex(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", toByte(c.r), toByte(c.g), toByte(c.b));
    return text;
}

void writeBitmap(int size) {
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
}

// The drawing on a 256-unit square. Each ribbon is cut at Pieces rows, and where the ribbon in
// front changes (the ribbons lie apart there). A piece is the ribbon between two rows with its
// centre taken as straight, reaching a quarter piece into the next one so that neighbouring
// pieces leave no seam; its gradient is slanted with it. The ribbons behind are drawn first.
void writeDrawing() {
    constexpr double Size = 256;
    constexpr int Pieces = 64;
    constexpr int Stops = 16;
    std::vector<double> rows;
    for (int i = 0; i <= Pieces; ++i)
        rows.push_back(static_cast<double>(i) / Pieces);
    for (double k = -1; k < 3; ++k) { // cos(phase) = 0
        const double v = ((0.25 + k / 2) - 0.08) / 0.85;
        if (v > 0 && v < 1)
            rows.push_back(v);
    }
    std::sort(rows.begin(), rows.end());

    std::printf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
                "width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                "<defs>\n");
    for (const Ribbon ribbon : {Ribbon::Blue, Ribbon::Red}) {
        std::printf("<linearGradient id=\"%s\">\n", ribbon == Ribbon::Blue ? "blue" : "red");
        for (int i = 0; i <= Stops; ++i) {
            const double d = std::abs(2.0 * i / Stops - 1);
            std::printf("<stop offset=\"%.4f\" stop-color=\"%s\"/>\n",
                        static_cast<double>(i) / Stops, hex(ramp(ribbon, shadeAt(d))).c_str());
        }
        std::printf("</linearGradient>\n");
    }
    std::printf("</defs>\n<rect width=\"256\" height=\"256\" fill=\"#000000\"/>\n");

    int id = 0;
    for (const bool front : {false, true}) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            const double v0 = rows[i], v1 = rows[i + 1];
            const Ribbon ribbon =
                (inFront((v0 + v1) / 2) == Ribbon::Blue) == front ? Ribbon::Blue : Ribbon::Red;
            const char* name = ribbon == Ribbon::Blue ? "blue" : "red";
            const double c0 = centre(ribbon, v0) * Size, c1 = centre(ribbon, v1) * Size;
            const double y0 = v0 * Size, y1 = v1 * Size;
            const double slant = (c1 - c0) / (y1 - y0);
            const double reach = i + 2 < rows.size() ? (y1 - y0) / 4 : 0;
            const double y2 = y1 + reach, c2 = c1 + slant * reach;
            const double w = HalfWidth * Size;
            std::printf("<linearGradient id=\"p%d\" xlink:href=\"#%s\" "
                        "gradientUnits=\"userSpaceOnUse\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" "
                        "y2=\"%.2f\" gradientTransform=\"matrix(1 0 %.5f 1 %.4f 0)\"/>\n",
                        id, name, c0 - w, y0, c0 + w, y0, slant, -slant * y0);
            std::printf("<polygon fill=\"url(#p%d)\" "
                        "points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f\"/>\n",
                        id, c0 - w, y0, c0 + w, y0, c2 + w, y2, c2 - w, y2);
            ++id;
        }
    }
    std::printf("</svg>\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "svg") {
        writeDrawing();
        return 0;
    }
    const int size = argc == 2 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: %s SIZE (16..1024) | svg\n", argv[0]);
        return 2;
    }
    writeBitmap(size);
    return 0;
}
