#include "web/canvas_dc.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace kurvelon::web {

namespace {

// The page's canvas context is Module.canvas2d; odd pen widths draw through
// pixel centres so that a 1 pixel line stays 1 pixel wide.
EM_JS(void, js_begin, (int w, int h, int font_px), {
    const c = Module.canvas2d;
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = "#fff";
    c.fillRect(0, 0, w, h);
    c.lineCap = "round";
    c.lineJoin = "round";
    c.font = font_px + "px 'DejaVu Sans', sans-serif";
    c.textBaseline = "top";
});
EM_JS(void, js_pen, (int r, int g, int b, int width), {
    const c = Module.canvas2d;
    c.strokeStyle = "rgb(" + r + "," + g + "," + b + ")";
    c.lineWidth = width;
    Module.canvasOffset = width % 2 ? 0.5 : 0;
});
EM_JS(void, js_line, (int x1, int y1, int x2, int y2), {
    const c = Module.canvas2d, o = Module.canvasOffset;
    c.beginPath();
    c.moveTo(x1 + o, y1 + o);
    c.lineTo(x2 + o, y2 + o);
    c.stroke();
});
// `xy`: n points as x, y pairs of ints in the module's memory.
EM_JS(void, js_polyline, (const int* xy, int n), {
    const c = Module.canvas2d, o = Module.canvasOffset, a = HEAP32, p = xy >> 2;
    c.beginPath();
    c.moveTo(a[p] + o, a[p + 1] + o);
    for (let i = 1; i < n; ++i) c.lineTo(a[p + 2 * i] + o, a[p + 2 * i + 1] + o);
    c.stroke();
});
// n segments as x1, y1, x2, y2: one path, no joins.
EM_JS(void, js_lines, (const int* s, int n), {
    const c = Module.canvas2d, o = Module.canvasOffset, a = HEAP32, p = s >> 2;
    c.beginPath();
    for (let i = 0; i < n; ++i) {
        const q = p + 4 * i;
        c.moveTo(a[q] + o, a[q + 1] + o);
        c.lineTo(a[q + 2] + o, a[q + 3] + o);
    }
    c.stroke();
});
EM_JS(void, js_ellipse, (int x, int y, int w, int h), {
    const c = Module.canvas2d, o = Module.canvasOffset;
    c.beginPath();
    c.ellipse(x + w / 2 + o, y + h / 2 + o, w / 2, h / 2, 0, 0, 2 * Math.PI);
    c.fillStyle = "#fff";
    c.fill();
    c.stroke();
});
// Text on the white box of the desktop's opaque text background.
EM_JS(void, js_text, (int x, int y, const char* text), {
    const c = Module.canvas2d, s = UTF8ToString(text);
    const m = c.measureText(s);
    const h = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) || parseInt(c.font, 10);
    c.fillStyle = "#fff";
    c.fillRect(x, y, Math.ceil(m.width), h);
    c.fillStyle = "#000";
    c.fillText(s, x, y);
});
EM_JS(int, js_text_width, (const char* text), { return Math.ceil(Module.canvas2d.measureText(UTF8ToString(text)).width); });
EM_JS(int, js_text_height, (), {
    const m = Module.canvas2d.measureText("Mg");
    return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) || parseInt(Module.canvas2d.font, 10);
});
// A clip lives in a saved state of the context: leaving it restores the
// state, so the pen and the font are carried over by hand.
EM_JS(void, js_clip, (int x, int y, int w, int h, int on), {
    const c = Module.canvas2d, keep = [c.strokeStyle, c.lineWidth, c.font, c.lineCap, c.lineJoin, c.textBaseline];
    c.restore();
    c.save();
    [c.strokeStyle, c.lineWidth, c.font, c.lineCap, c.lineJoin, c.textBaseline] = keep;
    if (!on) return;
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
});
EM_JS(void, js_end, (), { Module.canvas2d.restore(); });

// The desktop's plot font, in CSS pixels.
constexpr int kFontPixels = 13;

}  // namespace

CanvasDC::CanvasDC(int width, int height, double scale) : scale_(std::max(scale, 0.01)) {
    js_begin(width, height, static_cast<int>(std::lround(kFontPixels * scale_)));
    SelectPen(Pen{});
}

void CanvasDC::SelectPen(const Pen& pen) {
    width_ = std::max(1, static_cast<int>(std::lround(pen.width * scale_)));
    js_pen(pen.colour.r, pen.colour.g, pen.colour.b, width_);
}

void CanvasDC::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void CanvasDC::LineTo(int x, int y) {
    js_line(x_, y_, x, y);
    x_ = x;
    y_ = y;
}

void CanvasDC::Polyline(const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    x_ = points.back().x;
    y_ = points.back().y;
    if (points.size() >= 2) js_polyline(&points[0].x, static_cast<int>(points.size()));
}

void CanvasDC::Lines(const std::vector<PixelSegment>& segments) {
    if (!segments.empty()) js_lines(&segments[0].x1, static_cast<int>(segments.size()));
}

void CanvasDC::Ellipse(int x1, int y1, int x2, int y2) {
    js_ellipse(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

void CanvasDC::TextOut(int x, int y, const std::string& text) { js_text(x, y, text.c_str()); }

TextSize CanvasDC::GetTextExtent(const std::string& text) { return {js_text_width(text.c_str()), js_text_height()}; }

void CanvasDC::SetClip(const Rect& clip) { js_clip(clip.left, clip.top, clip.Width(), clip.Height(), 1); }

void CanvasDC::ClearClip() { js_clip(0, 0, 0, 0, 0); }

CanvasDC::~CanvasDC() { js_end(); }

}  // namespace kurvelon::web
