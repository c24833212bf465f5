// Reads the real program's screen back for the end-to-end tests, and closes its window the way a
// window manager would (WM_DELETE_WINDOW), since the test servers run none.
//
//   e2e_probe frame <png> <x> <y> <step> [<scale>]
//                                 which frame k (0..255) of a run at that step the picture at
//                                 (x, y) shows, 320x200 pixels at scale 1, each pixel scaled
//                                 nearest-neighbour at another as Qt's raster engine scales
//                                 (2: 2x2 blocks; 1.5: rows and columns of 2 and 1 alternating);
//                                 exit 1 if none
//   e2e_probe uniform <png> <x> <y> <w> <h>   the one colour of the area as #rrggbb; exit 1 if
//                                             it holds more than one
//   e2e_probe close <window-id>               asks the window to close
//   e2e_probe cover <x> <y> <w> <h>           maps a window over that part of the screen, then
//                                             takes it away again (the windows beneath are
//                                             exposed)
//
// Exit 2 on a usage or input error.

#include "effect/BarEffect.h"
#include "platform/core/PixelScale.h"

#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

int usage() {
    std::fprintf(stderr, "usage: e2e_probe frame PNG X Y STEP [SCALE] | uniform PNG X Y W H | "
                         "close WID | cover X Y W H\n");
    return 2;
}

std::optional<QImage> loadScreen(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) {
        std::fprintf(stderr, "e2e_probe: cannot read %s\n", path);
        return std::nullopt;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// One axis of the picture (at the window's top-left corner) on the screen at a scale factor.
platform::NearestScale scaled(int length, double scale) {
    return platform::NearestScale::placed(length, 0, scale);
}

bool sameAsFrame(const QImage& screen, int x0, int y0, double scale,
                 const drelmor::BarRaster& frame) {
    std::vector<std::uint32_t> argb(drelmor::BarRaster::PixelCount);
    drelmor::toArgb32(frame, argb.data());
    const platform::NearestScale across = scaled(drelmor::BarRaster::Width, scale),
                                 down = scaled(drelmor::BarRaster::Height, scale);
    for (int y = 0; y < down.count(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(screen.constScanLine(y0 + y));
        const int fy = down.source(y);
        for (int x = 0; x < across.count(); ++x)
            if ((line[x0 + x] | 0xFF000000u) !=
                argb[fy * drelmor::BarRaster::Width + across.source(x)])
                return false;
    }
    return true;
}

int findFrame(const char* path, int x0, int y0, int step, double scale) {
    const auto screen = loadScreen(path);
    if (!screen)
        return 2;
    const int width = scaled(drelmor::BarRaster::Width, scale).count(),
              height = scaled(drelmor::BarRaster::Height, scale).count();
    if (scale < 1 || x0 < 0 || y0 < 0 || x0 + width > screen->width() ||
        y0 + height > screen->height()) {
        std::fprintf(stderr, "e2e_probe: picture area outside the screenshot\n");
        return 2;
    }
    drelmor::BuildSineTables();
    drelmor::BarRaster frame;
    for (int k = 0; k < 256; ++k) {
        drelmor::DrawBarFrame(frame, static_cast<std::uint8_t>(2 * k),
                              static_cast<std::uint8_t>(3 * k), step);
        if (sameAsFrame(*screen, x0, y0, scale, frame)) {
            std::printf("%d\n", k);
            return 0;
        }
    }
    std::printf("none\n");
    return 1;
}

int uniformColour(const char* path, int x0, int y0, int w, int h) {
    const auto screen = loadScreen(path);
    if (!screen)
        return 2;
    if (!QRect(0, 0, screen->width(), screen->height()).contains(QRect(x0, y0, w, h))) {
        std::fprintf(stderr, "e2e_probe: area outside the screenshot\n");
        return 2;
    }
    const QRgb first = screen->pixel(x0, y0);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (screen->pixel(x, y) != first) {
                std::printf("mixed\n");
                return 1;
            }
    std::printf("#%02x%02x%02x\n", qRed(first), qGreen(first), qBlue(first));
    return 0;
}

int coverArea(int x, int y, int w, int h) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_probe: cannot open the display\n");
        return 2;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True; // placed exactly, as no window manager runs
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    const Window cover = XCreateWindow(display, DefaultRootWindow(display), x, y, unsigned(w),
                                       unsigned(h), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    usleep(200 * 1000);
    XDestroyWindow(display, cover);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

int closeWindow(const char* id) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_probe: cannot open the display\n");
        return 2;
    }
    const Window window = std::strtoul(id, nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    if (command == "frame" && (argc == 6 || argc == 7))
        return findFrame(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                         argc == 7 ? std::atof(argv[6]) : 1.0);
    if (command == "cover" && argc == 6)
        return coverArea(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                         std::atoi(argv[5]));
    if (command == "uniform" && argc == 7)
        return uniformColour(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                             std::atoi(argv[6]));
    if (command == "close" && argc == 3)
        return closeWindow(argv[2]);
    return usage();
}
