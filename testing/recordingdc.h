// A drawing context that records every call, for tests that compare exact
// pixel coordinates. Text metric: every character is 8 pixels wide and a line
// is 16 pixels high.
#pragma once
#include <string>
#include <vector>

#include "toolkit/dc.h"

namespace kurvelon {

struct DrawCall {
    enum Kind { Pen, Move, Line, Ellipse, Text, Polyline, Clip, Unclip, Lines } kind = Pen;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Move/Line: (x1, y1); Ellipse, Clip: box; Text: (x1, y1)
    std::string text;                    // Text only
    kurvelon::Pen pen;                   // Pen only
    std::vector<PixelPoint> points;      // Polyline only
    std::vector<PixelSegment> lines;     // Lines only
};

class RecordingDC : public DC {
public:
    static constexpr int kCharWidth = 8;
    static constexpr int kLineHeight = 16;

    void SelectPen(const kurvelon::Pen& pen) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    // Recorded as one call; its segments are added to `segments` as well.
    void Polyline(const std::vector<PixelPoint>& points) override;
    // Recorded as one call; its segments are added to `segments` as well.
    void Lines(const std::vector<PixelSegment>& segments) override;
    void SetClip(const Rect& clip) override;
    void ClearClip() override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    TextSize GetTextExtent(const std::string& text) override;

    std::vector<DrawCall> calls;
    // Each line segment drawn, as (x1, y1, x2, y2) from the current position.
    struct Segment {
        int x1, y1, x2, y2;
        kurvelon::Pen pen;
    };
    std::vector<Segment> segments;
    struct Label {
        int x, y;
        std::string text;
    };
    std::vector<Label> texts;
    const Label* FindText(const std::string& text) const;

private:
    int cx_ = 0, cy_ = 0;
    kurvelon::Pen pen_;
};

}  // namespace kurvelon
