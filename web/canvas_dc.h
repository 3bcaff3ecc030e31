// The drawing context on an HTML canvas: every call goes to the page's
// 2D context (web/site/canvas.js), in device pixels, with pens and the font
// scaled by the device pixel ratio as the desktop's context scales them.
#pragma once
#include "toolkit/dc.h"

namespace kurvelon::web {

class CanvasDC : public DC {
public:
    // `scale`: device pixels per CSS pixel. Starts with a white background
    // over `width` x `height`.
    CanvasDC(int width, int height, double scale);
    ~CanvasDC() override;
    CanvasDC(const CanvasDC&) = delete;
    CanvasDC& operator=(const CanvasDC&) = delete;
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

private:
    double scale_;
    int x_ = 0, y_ = 0;
    int width_ = 1;  // of the pen, in device pixels
};

}  // namespace kurvelon::web
