/*
 * Logs drawing calls in order in `calls` and also keeps two flat lists: `segments` for straight
 * strokes and `texts` for strings. The pen and the current position carry over from call to call,
 * so a stroke is stored with the pen in force when it was drawn. Measuring and searching text
 * leave no entry.
 */
#include "testing/recordingdc.h"

namespace kurvelon {

void RecordingDC::SelectPen(const kurvelon::Pen& pen) {
    pen_ = pen;
    DrawCall c;
    c.kind = DrawCall::Pen;
    c.pen = pen;
    calls.push_back(c);
}

void RecordingDC::MoveTo(int x, int y) {
    cx_ = x;
    cy_ = y;
    DrawCall c;
    c.kind = DrawCall::Move;
    c.x1 = x;
    c.y1 = y;
    calls.push_back(c);
}

void RecordingDC::LineTo(int x, int y) {
    // Must come before the position moves, since the old position is the start: MoveTo(1, 2), then
    // LineTo(5, 2) stores {1, 2, 5, 2}.
    segments.push_back({cx_, cy_, x, y, pen_});
    cx_ = x;
    cy_ = y;
    DrawCall c;
    c.kind = DrawCall::Line;
    c.x1 = x;
    c.y1 = y;
    calls.push_back(c);
}

void RecordingDC::Polyline(const std::vector<PixelPoint>& points) {
    // Four points give three segments; one point or none gives no segment, though the call is
    // still logged.
    for (std::size_t i = 1; i < points.size(); ++i)
        segments.push_back({points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, pen_});
    if (!points.empty()) {
        cx_ = points.back().x;
        cy_ = points.back().y;
    }
    DrawCall c;
    c.kind = DrawCall::Polyline;
    c.points = points;
    calls.push_back(c);
}

void RecordingDC::Lines(const std::vector<PixelSegment>& lines) {
    // Each line brings its own start, so the current position stays as it was, unlike after
    // Polyline.
    for (const PixelSegment& l : lines) segments.push_back({l.x1, l.y1, l.x2, l.y2, pen_});
    DrawCall c;
    c.kind = DrawCall::Lines;
    c.lines = lines;
    calls.push_back(c);
}

void RecordingDC::Ellipse(int x1, int y1, int x2, int y2) {
    DrawCall c;
    c.kind = DrawCall::Ellipse;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    calls.push_back(c);
}

void RecordingDC::TextOut(int x, int y, const std::string& text) {
    texts.push_back({x, y, text});
    DrawCall c;
    c.kind = DrawCall::Text;
    c.x1 = x;
    c.y1 = y;
    c.text = text;
    calls.push_back(c);
}

TextSize RecordingDC::GetTextExtent(const std::string& text) {
    return {static_cast<int>(text.size()) * kCharWidth, kLineHeight};
}

const RecordingDC::Label* RecordingDC::FindText(const std::string& text) const {
    // Returns the first exact match. The pointer leads into `texts`, so a later TextOut may
    // invalidate it.
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

void RecordingDC::SetClip(const Rect& clip) {
    DrawCall c;
    c.kind = DrawCall::Clip;
    c.x1 = clip.left;
    c.y1 = clip.top;
    c.x2 = clip.right;
    c.y2 = clip.bottom;
    calls.push_back(c);
}

void RecordingDC::ClearClip() {
    DrawCall c;
    c.kind = DrawCall::Unclip;
    calls.push_back(c);
}

}  // namespace kurvelon
