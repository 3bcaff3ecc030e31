#include <cstdlib>
#include <ostream>

#include "app/fourier_plot.h"
#include "app/safesave.h"
#include "cli/cli.h"
#include "expr/cformat.h"
#include "platform/application.h"
#include "platform/export.h"

namespace kurvelon::cli {

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto whole = [](const std::string& part, int& value) {
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        value = std::atoi(part.c_str());
        return value > 0 && value <= 20000;
    };
    return whole(text.substr(0, x), w) && whole(text.substr(x + 1), h);
}

// The picture's size: --size, else the window's own. False, with the usage
// message written, for a size that is not WxH.
bool PictureSize(Session& s, const Arguments& a, int& width, int& height) {
    if (!a.Has("size") || ParseSize(a.Get("size"), width, height)) return true;
    *s.err << "kurvelon-cli: " << Tr("--size takes WxH, such as 640x480") << "\n";
    return false;
}

// Draws into the file at `path` through the GUI library and saves it as
// File > Save saves: complete or not at all.
int DrawIntoFile(Session& s, const std::string& path, int width, int height, const DrawFunction& draw) {
    // Drawing needs the GUI library's fonts, not a screen: the offscreen
    // platform serves when nothing else was asked for.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Standard error carries the program's messages only, not the GUI
    // library's remarks about the session it runs in.
    if (!std::getenv("QT_LOGGING_RULES")) setenv("QT_LOGGING_RULES", "default.warning=false", 1);
    static char name[] = "kurvelon-cli";
    static char* argv[] = {name, nullptr};
    QtSession session(1, argv, "Kurvelon");
    // Qt has taken every locale category from the environment: the messages
    // stay as the batch tool chose them.
    SetUpMessages();

    std::string error;
    std::string bytes;
    if (!RenderPicture(path, width, height, draw, &bytes, &error)) {
        *s.err << Tr(msg::kExportErrorCaption) << ": " << error << "\n";
        return kExitRefused;
    }
    if (!SaveBytesSafely(path, bytes, &error)) {
        *s.err << Tr(msg::kWriteError.caption) << ": " << Tr(msg::kWriteError.text) << " (" << path << ": " << error
               << ")\n";
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace

int RunPlot(Session& s, const Arguments& a) {
    int width = 640, height = 480;
    if (!PictureSize(s, a, width, height)) return kExitUsage;
    if (s.map.NumSamples() < 1) return Refuse(s, msg::kDisplayNoFunction);

    Settings wanted = s.settings;
    wanted.function = a.flags.count("no-function") == 0;
    wanted.derivative = a.flags.count("no-derivative") == 0;
    wanted.integral = a.flags.count("integral") != 0;
    wanted.grid = a.flags.count("grid") != 0;
    if (a.Has("deriv-method")) wanted.deriv_method = DerivativeMethodNamed(a.Get("deriv-method"));
    if (a.Has("integ-method")) wanted.integ_method = IntegralMethodNamed(a.Get("integ-method"));
    wanted.PenSize = ReadPenSize(a.Get("pen-size", cformat_int("%d", wanted.PenSize)).substr(0, 28));
    if (int rc = ConfirmDisplay(s, wanted, InitialTText(s, a))) return rc;

    if (a.Has("y-min")) {
        double lo = 0, hi = 0;
        if (auto refusal =
                CheckRangeFields(s.map, a.Get("y-min").substr(0, 28), a.Get("y-max").substr(0, 28), AXIS_Y, lo, hi))
            return Refuse(s, *refusal);
        s.map.SetYRange({lo, hi});
    }

    const int pen = s.settings.PenSize;
    const PointList no_marks;
    const GraphScene scene{.map = s.map,
                           .settings = s.settings,
                           .wave = s.wave,
                           .points = no_marks,
                           .pens = {.function = Pen{pen, kFunctionColour},
                                    .derivative = Pen{pen, kDerivColour},
                                    .integral = Pen{pen, kIntegColour}}};
    return DrawIntoFile(s, a.Get("out"), width, height, [&](DC& dc, const Rect& area) { Draw(scene, area, dc); });
}

int RunFourierPlot(Session& s, const Arguments& a) {
    int width = kFourierWidth, height = kFourierHeight;
    if (!PictureSize(s, a, width, height)) return kExitUsage;
    // The grid is the Display dialog's, which corrects nothing for it.
    Settings shown = s.settings;
    shown.grid = a.flags.count("grid") != 0;
    FourierView view;
    view.explain = a.flags.count("explain") != 0;
    TakeArrays(view, ArraysOf(s.map, shown));
    return DrawIntoFile(s, a.Get("plot"), width, height,
                        [&view](DC& dc, const Rect& area) { PaintFourier(view, dc, area); });
}

}  // namespace kurvelon::cli
