// QtDC: the drawing context over a QPainter, for windows, images, SVG and PDF
// generators and printers. Lines are solid (at least one device pixel wide),
// ellipses are filled white, text is black on white in a fixed font with its
// top-left corner at the given point, as the program's drawing expects.
#pragma once
#include "toolkit/dc.h"

class QPainter;

namespace kurvelon {

class QtDC : public DC {
public:
    // Coordinates are kept within +-kCoordinateLimit before they reach the
    // painter (lines are clipped, so they keep their direction).
    static constexpr int kCoordinateLimit = 1000000;

    // `deviceScale`: device pixels per screen pixel (1 for windows, images,
    // SVG and PDF exports, and for the printer, where the painter scales the
    // whole picture). Font size and pen widths are multiplied by it;
    // coordinates are not.
    // `antialias`: smooth edges for lines and circles. The geometry stays the
    // same: a line of odd width is drawn through pixel centres, so that a
    // horizontal or vertical one stays crisp.
    explicit QtDC(QPainter& painter, double deviceScale = 1.0, bool antialias = false);

    void SelectPen(const Pen& pen) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<PixelPoint>& points) override;
    // One QPainter::drawLines call for all the lines (after clipping those
    // that reach beyond the coordinate limit).
    void Lines(const std::vector<PixelSegment>& segments) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    TextSize GetTextExtent(const std::string& text) override;
    void SetClip(const Rect& clip) override;
    void ClearClip() override;

private:
    QPainter& painter_;
    double scale_;
    bool antialias_;
    double offset_ = 0.0;  // half a pixel for odd widths when antialiased
    int x_ = 0, y_ = 0;
};

}  // namespace kurvelon
