/*
 * Turns drawing calls into SVG text: each call that draws appends finished markup to one growing
 * body string, and Document() wraps that body in the header, a white background and the closing
 * tags. The pen and the current point are kept between calls, so a stroke takes the pen selected
 * last and LineTo starts where the previous move or line ended. Elements paint in call order,
 * later ones over earlier ones. A clip is an open group in the body, which the clip methods and
 * Document() track by a flag.
 */
#include "web/svg_dc.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kurvelon::web {

namespace {

// The plot font of the canvas context (web/canvas_dc.cpp) at scale 1.
constexpr int kFontPixels = 13;
// Must agree with the family written out in both measuring functions, or the measured boxes no
// longer fit the drawn text.
constexpr const char* kFontFamily = "'DejaVu Sans', sans-serif";

// Measured on a context of its own, so that no canvas on show changes.
EM_JS(int, js_svg_text_width, (const char* text, int font_px), {
    if (!Module.svgMeasure) Module.svgMeasure = new OffscreenCanvas(1, 1).getContext("2d");
    const c = Module.svgMeasure;
    c.font = font_px + "px 'DejaVu Sans', sans-serif";
    return Math.ceil(c.measureText(UTF8ToString(text)).width);
});
EM_JS(int, js_svg_text_height, (int font_px), {
    if (!Module.svgMeasure) Module.svgMeasure = new OffscreenCanvas(1, 1).getContext("2d");
    const c = Module.svgMeasure;
    c.font = font_px + "px 'DejaVu Sans', sans-serif";
    const m = c.measureText("Mg");
    return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) || font_px;
});

// Serves both element text and double-quoted attributes. Other bytes pass through unchanged, so
// UTF-8 sequences stay whole.
std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Int(int v) { return std::to_string(v); }

}  // namespace

SvgDC::SvgDC(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

void SvgDC::SelectPen(const Pen& pen) { pen_ = pen; }

// Starts with a space so that it can follow an element name or another attribute directly.
std::string SvgDC::Stroke() const {
    char colour[8];
    // The masks hold each channel to two digits, so '#', six digits and the terminator fill the 8
    // bytes exactly: 255, 128, 0 gives #ff8000.
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", pen_.colour.r & 0xff, pen_.colour.g & 0xff,
                  pen_.colour.b & 0xff);
    // SVG paints nothing for a stroke width of 0, so a pen of width 0 is drawn 1 wide.
    return std::string(" stroke=\"") + colour + "\" stroke-width=\"" + Int(std::max(1, pen_.width)) + "\"";
}

void SvgDC::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void SvgDC::LineTo(int x, int y) {
    body_ += "<line x1=\"" + Int(x_) + "\" y1=\"" + Int(y_) + "\" x2=\"" + Int(x) + "\" y2=\"" + Int(y) + "\"" +
             Stroke() + "/>\n";
    x_ = x;
    y_ = y;
}

void SvgDC::Polyline(const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    // The current point moves to the last point even when a single point draws nothing.
    x_ = points.back().x;
    y_ = points.back().y;
    if (points.size() < 2) return;
    body_ += "<polyline fill=\"none\"" + Stroke() + " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i)
        body_ += (i ? " " : "") + Int(points[i].x) + "," + Int(points[i].y);
    body_ += "\"/>\n";
}

// All segments share one path element, and the current point stays as it was.
void SvgDC::Lines(const std::vector<PixelSegment>& segments) {
    if (segments.empty()) return;
    body_ += "<path fill=\"none\"" + Stroke() + " d=\"";
    for (const PixelSegment& s : segments)
        body_ += "M" + Int(s.x1) + " " + Int(s.y1) + "L" + Int(s.x2) + " " + Int(s.y2);
    body_ += "\"/>\n";
}

void SvgDC::Ellipse(int x1, int y1, int x2, int y2) {
    // Halving as double keeps half pixels: x from 0 to 5 gives cx 2.5 and rx 2.5. The corners may
    // come in either order.
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    char geometry[128];
    std::snprintf(geometry, sizeof geometry, "cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\"", cx, cy, std::abs(x2 - x1) / 2.0,
                  std::abs(y2 - y1) / 2.0);
    body_ += std::string("<ellipse ") + geometry + " fill=\"#fff\"" + Stroke() + "/>\n";
}

void SvgDC::TextOut(int x, int y, const std::string& text) {
    // On the white box of the desktop's opaque text background.
    const TextSize size = GetTextExtent(text);
    // The box has to precede the text, or it would cover it.
    body_ += "<rect x=\"" + Int(x) + "\" y=\"" + Int(y) + "\" width=\"" + Int(size.width) + "\" height=\"" +
             Int(size.height) + "\" fill=\"#fff\"/>\n";
    body_ += "<text x=\"" + Int(x) + "\" y=\"" + Int(y) + "\" dominant-baseline=\"text-before-edge\">" +
             Escaped(text) + "</text>\n";
}

TextSize SvgDC::GetTextExtent(const std::string& text) {
    return {js_svg_text_width(text.c_str(), kFontPixels), js_svg_text_height(kFontPixels)};
}

// A new clip replaces the old one instead of nesting inside it. The counter is never reset, so ids
// stay unique in the document: clip1, clip2.
void SvgDC::SetClip(const Rect& clip) {
    ClearClip();
    const std::string id = "clip" + Int(++clips_);
    body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Int(clip.left) + "\" y=\"" + Int(clip.top) + "\" width=\"" +
             Int(clip.Width()) + "\" height=\"" + Int(clip.Height()) + "\"/></clipPath>\n<g clip-path=\"url(#" + id +
             ")\">\n";
    clipped_ = true;
}

// Harmless without an open clip: the flag keeps the group tags balanced.
void SvgDC::ClearClip() {
    if (clipped_) body_ += "</g>\n";
    clipped_ = false;
}

// An open clip group is closed only in the returned string, so drawing can go on under the same
// clip afterwards.
std::string SvgDC::Document() const {
    const std::string w = Int(width_), h = Int(height_);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" font-family=\"" + Escaped(kFontFamily) +
           "\" font-size=\"" + Int(kFontPixels) + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n" +
           body_ + (clipped_ ? "</g>\n" : "") + "</svg>\n";
}

}  // namespace kurvelon::web
