/*
 * Turns a drawing callback into the bytes of a PNG, SVG or PDF picture, all in memory: the path
 * only selects the format and fills in messages. Each format sets up its own paint device over one
 * shared buffer, then hands a painter to the same DrawPicture, so the callback gets the same area
 * whichever is chosen. Failures go through Fail, which returns false so that a check can report
 * and return in one statement.
 */
#include "platform/export.h"
#include "expr/tr.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/qtdc.h"
#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// A message with the file's name for its %1.
bool Fail(std::string* error, const char* message, const std::string& path) {
    return Fail(error, QString::fromUtf8(message).arg(QString::fromStdString(path)).toStdString());
}

std::string Lower(std::string s) {
    // Without the cast, a byte above 127, as in a UTF-8 name, could reach tolower as a negative
    // value, which is undefined.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a path shorter
    // than the extension.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

namespace detail {

void DrawPicture(QPainter& painter, int width, int height, const DrawFunction& draw) {
    // A new QImage holds undefined pixels, so the fill must precede the drawing.
    painter.fillRect(QRect(0, 0, width, height), Qt::white);
    QtDC dc(painter, 1.0, true);
    draw(dc, Rect{0, 0, width, height});
}

}  // namespace detail

bool RenderPicture(const std::string& path, int width, int height, const DrawFunction& draw, std::string* bytes,
                   std::string* error) {
    const std::string lower = Lower(path);
    enum { Png, Svg, Pdf } type;
    if (EndsWith(lower, ".png"))
        type = Png;
    else if (EndsWith(lower, ".svg"))
        type = Svg;
    else if (EndsWith(lower, ".pdf"))
        type = Pdf;
    else
        return Fail(error, Tr("unsupported file type of %1 (use .png, .svg or .pdf)"), path);
    if (width <= 0 || height <= 0) return Fail(error, Tr("the picture size must be positive"));

    QByteArray data;
    QBuffer file(&data);
    file.open(QIODevice::WriteOnly);

    bool ok = true;
    if (type == Png) {
        QImage image(width, height, QImage::Format_RGB32);
        QPainter painter(&image);
        detail::DrawPicture(painter, width, height, draw);
        painter.end();
        ok = image.save(&file, "PNG");
    } else if (type == Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setResolution(96);
        QPainter painter;
        ok = painter.begin(&svg);
        if (ok) {
            detail::DrawPicture(painter, width, height, draw);
            ok = painter.end();
        }
    } else {
        QPdfWriter pdf(&file);
        pdf.setResolution(72);  // one device pixel per point
        // ExactMatch keeps the size as asked; a fuzzy match could turn 594 x 841 into A4's 595 x
        // 842.
        pdf.setPageSize(QPageSize(QSize(width, height), QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        ok = painter.begin(&pdf);
        if (ok) {
            detail::DrawPicture(painter, width, height, draw);
            ok = painter.end();
        }
    }
    file.close();
    if (!ok) return Fail(error, Tr("cannot encode the picture %1"), path);
    // Reached only on success, so a failed call leaves the caller's bytes as they were.
    bytes->assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

}  // namespace kurvelon
