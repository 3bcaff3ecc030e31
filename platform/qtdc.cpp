#include "platform/qtdc.h"

#include <QFontMetrics>
#include <QPainter>
#include <QLine>
#include <QPolygon>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/qtprivate.h"

namespace kurvelon {

namespace detail {

QFont PlatformFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, pixelSize));
    return f;
}

QFont DialogFont() {
    QFont f = PlatformFont(kDialogFontPixels);
    f.setStretch(QFont::SemiCondensed);  // the regular face where the condensed one is missing
    return f;
}

}  // namespace detail

namespace {

constexpr double kLimit = QtDC::kCoordinateLimit;

// For ellipse corners and text positions, which are moved to the limit rather than clipped.
int Clamp(int v) { return std::clamp(v, -QtDC::kCoordinateLimit, QtDC::kCoordinateLimit); }

// Clips the segment to the square +-kLimit; false when nothing of it lies
// inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2) {
    return ClipSegmentToBox(x1, y1, x2, y2, -kLimit, -kLimit, kLimit, kLimit);
}

// Fills the union of the rectangles with an opaque colour: the pixels are
// the same as filling each, in any order. A dense curve's column lines span
// most of the plot and overlap their neighbours; Qt fills a rectangle row
// by row, so filling the union as few wide rectangles (bands of rows in
// which the covered columns stay the same) costs a fraction.
void FillUnion(QPainter& painter, const std::vector<QRect>& rects, const QColor& colour) {
    if (rects.empty()) return;
    int left = rects[0].left(), right = rects[0].right();
    for (const QRect& r : rects) left = std::min(left, r.left()), right = std::max(right, r.right());
    // Rows where some rectangle starts or ends.
    std::vector<std::pair<int, int>> events;  // (row, index + 1 starting / -(index + 1) ending)
    events.reserve(2 * rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].isEmpty()) continue;
        events.emplace_back(rects[i].top(), static_cast<int>(i) + 1);
        events.emplace_back(rects[i].bottom() + 1, -static_cast<int>(i) - 1);
    }
    const long width = static_cast<long>(right) - left + 1;
    // Far apart (rare): one by one.
    if (width > 4096 || static_cast<long>(events.size()) * width > 8'000'000) {
        for (const QRect& r : rects) painter.fillRect(r, colour);
        return;
    }
    std::sort(events.begin(), events.end());
    std::vector<int> count(static_cast<std::size_t>(width), 0);
    std::vector<std::pair<int, int>> runs, next;  // columns [first, last]
    int band_top = 0;
    for (std::size_t e = 0; e < events.size();) {
        const int row = events[e].first;
        for (; e < events.size() && events[e].first == row; ++e) {
            const int k = events[e].second;
            const QRect& r = rects[static_cast<std::size_t>(std::abs(k) - 1)];
            for (int x = r.left(); x <= r.right(); ++x) count[static_cast<std::size_t>(x - left)] += k > 0 ? 1 : -1;
        }
        next.clear();
        for (int x = 0; x < width;) {
            if (!count[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < width && count[static_cast<std::size_t>(x)]) ++x;
            next.emplace_back(first + left, x - 1 + left);
        }
        if (next == runs) continue;
        for (const auto& [a, b] : runs) painter.fillRect(QRect(a, band_top, b - a + 1, row - band_top), colour);
        runs.swap(next);
        band_top = row;
    }
}

}  // namespace

QtDC::QtDC(QPainter& painter, double deviceScale, bool antialias)
    : painter_(painter), scale_(std::max(deviceScale, 0.01)), antialias_(antialias) {
    painter_.setRenderHint(QPainter::Antialiasing, antialias);
    painter_.setFont(detail::PlatformFont(static_cast<int>(std::lround(detail::kFontPixels * scale_))));
    painter_.setBrush(Qt::white);
    // Text gets the white box of the classic opaque text background.
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(Qt::white);
    // Comes last because SelectPen needs scale_ and antialias_ already set.
    SelectPen(Pen{});
}

void QtDC::SelectPen(const Pen& pen) {
    // At least 1, since Qt treats width 0 as a cosmetic pen. A pen of 1 at scale 6.25 becomes 6
    // pixels.
    const int width = std::max(1, static_cast<int>(std::lround(pen.width * scale_)));
    QPen q(QColor(pen.colour.r, pen.colour.g, pen.colour.b), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter_.setPen(q);
    offset_ = antialias_ && width % 2 == 1 ? 0.5 : 0.0;
}

void QtDC::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void QtDC::LineTo(int x, int y) {
    double x1 = x_, y1 = y_, x2 = x, y2 = y;
    // The current point moves to the true end even if nothing is drawn, so that the next line
    // starts in the right place.
    x_ = x;
    y_ = y;
    if (!ClipSegment(x1, y1, x2, y2)) return;
    if (antialias_) {
        painter_.drawLine(QPointF(std::lround(x1) + offset_, std::lround(y1) + offset_),
                          QPointF(std::lround(x2) + offset_, std::lround(y2) + offset_));
        return;
    }
    painter_.drawLine(QPoint(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))),
                      QPoint(static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2))));
}

void QtDC::Polyline(const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    x_ = points.back().x;
    y_ = points.back().y;
    if (points.size() < 2) return;
    const bool inside = std::all_of(points.begin(), points.end(), [](const PixelPoint& p) {
        return std::abs(p.x) <= QtDC::kCoordinateLimit && std::abs(p.y) <= QtDC::kCoordinateLimit;
    });
    if (!inside) {
        // Rare (a curve far outside the picture): segment by segment, each
        // clipped as LineTo clips it.
        MoveTo(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
        return;
    }
    if (painter_.pen().width() <= 1) {
        // A one-pixel line has no joins; Qt's thin-line stroker places the
        // pixels where a path turns back slightly differently from single
        // lines, and this way they stay exactly those LineTo gives (through
        // pixel centres when antialiased, or the line is smeared over three).
        if (antialias_) {
            for (std::size_t i = 1; i < points.size(); ++i)
                painter_.drawLine(QPointF(points[i - 1].x + offset_, points[i - 1].y + offset_),
                                  QPointF(points[i].x + offset_, points[i].y + offset_));
            return;
        }
        QVector<QLine> lines(static_cast<qsizetype>(points.size() - 1));
        for (std::size_t i = 1; i < points.size(); ++i)
            lines[static_cast<qsizetype>(i - 1)] = QLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        painter_.drawLines(lines);
        return;
    }
    // The pixel-centre offset of LineTo, for odd widths when antialiased.
    QPolygonF polygon(static_cast<qsizetype>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon[static_cast<qsizetype>(i)] = QPointF(points[i].x + offset_, points[i].y + offset_);
    painter_.drawPolyline(polygon);
}

void QtDC::Lines(const std::vector<PixelSegment>& segments) {
    if (segments.empty()) return;
    const QPen pen = painter_.pen();
    // Round caps cost Qt most of a wide line's stroking. On a vertical or
    // horizontal line a square cap covers whole pixels where the round one
    // covers most of them, and where a curve's column line ends, two round
    // caps of the sample-by-sample drawing meet and cover nearly all; so
    // those lines end square, in a drawLines call of their own. That holds
    // for even widths, whose edges lie on pixel edges (odd ones keep their
    // round ends); one-pixel lines have no caps to speak of.
    const bool square_straight = pen.width() > 1 && pen.width() % 2 == 0;
    QVector<QLineF> straight, other;
    other.reserve(static_cast<qsizetype>(segments.size()));
    const double o = antialias_ ? offset_ : 0.0;
    double x1, y1, x2, y2;
    for (const PixelSegment& s : segments) {
        x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
        if (!ClipSegment(x1, y1, x2, y2)) continue;
        // Through pixel centres as LineTo draws, for odd widths when
        // antialiased.
        const QLineF line(std::lround(x1) + o, std::lround(y1) + o, std::lround(x2) + o, std::lround(y2) + o);
        if (square_straight && (s.x1 == s.x2 || s.y1 == s.y2) && !(s.x1 == s.x2 && s.y1 == s.y2))
            straight.append(line);
        else
            other.append(line);
    }
    if (!other.isEmpty()) painter_.drawLines(other);
    // A square-ended straight line is a rectangle, and filling one is far
    // cheaper than stroking it. Even widths and no offset put its edges on
    // pixel edges: an integer rectangle.
    const int half = pen.width() / 2;
    std::vector<QRect> rects;
    rects.reserve(static_cast<std::size_t>(straight.size()));
    for (const QLineF& l : straight) {
        const int left = static_cast<int>(std::min(l.x1(), l.x2()));
        const int top = static_cast<int>(std::min(l.y1(), l.y2()));
        rects.emplace_back(left - half, top - half, static_cast<int>(std::abs(l.dx())) + 2 * half,
                           static_cast<int>(std::abs(l.dy())) + 2 * half);
    }
    FillUnion(painter_, rects, pen.color());
}

void QtDC::Ellipse(int x1, int y1, int x2, int y2) {
    // Clamping before the subtraction keeps the differences within int. Corners may come in either
    // order: (10, 20) and (4, 8) give a box at (4, 8) of 6 x 12, before the offset.
    x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2);
    const QRectF box(std::min(x1, x2) + offset_, std::min(y1, y2) + offset_, std::abs(x2 - x1), std::abs(y2 - y1));
    painter_.drawEllipse(box);
}

void QtDC::TextOut(int x, int y, const std::string& text) {
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to make y the top of the text. The pen
    // gives the text its colour, hence the save and restore around it.
    painter_.drawText(QPoint(Clamp(x), Clamp(y) + painter_.fontMetrics().ascent()), detail::ToQ(text));
    painter_.setPen(pen);
}

TextSize QtDC::GetTextExtent(const std::string& text) {
    const QFontMetrics fm = painter_.fontMetrics();
    return {fm.horizontalAdvance(detail::ToQ(text)), fm.height()};
}

void QtDC::SetClip(const Rect& clip) { painter_.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height())); }

void QtDC::ClearClip() { painter_.setClipping(false); }

}  // namespace kurvelon
