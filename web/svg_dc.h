// The drawing context that writes SVG: the main drawing's File > Export
// in the page. The desktop's SVG comes from Qt; this draws the same
// picture, one element per call, at scale 1 (CSS pixels), with the text
// measured by the browser in the page's plot font.
#pragma once
#include <string>

#include "toolkit/dc.h"

namespace kurvelon::web {

class SvgDC : public DC {
public:
    // A white `width` x `height` picture.
    SvgDC(int width, int height);
    void SelectPen(const Pen& pen) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<PixelPoint>& points) override;
    void Lines(const std::vector<PixelSegment>& segments) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    TextSize GetTextExtent(const std::string& text) override;
    void SetClip(const Rect& clip) override;
    void ClearClip() override;

    // The document so far, closed.
    std::string Document() const;

private:
    std::string Stroke() const;

    std::string body_;
    int width_, height_;
    Pen pen_;
    int x_ = 0, y_ = 0;
    int clips_ = 0;
    bool clipped_ = false;
};

}  // namespace kurvelon::web
