/*
 * Checks drawing through QtDC by reading pixels back from an in-memory image, and RenderPicture by
 * examining the bytes it returns. The fixture gives a test a white image with an open painter; the
 * test wraps the painter in a QtDC, draws, and ends the painter before it reads pixels. The
 * picture tests share one drawing function, Cross, which also reports the rectangle it was called
 * with. Text and outline positions are checked within ranges, because glyphs and edge pixels
 * depend on the font and the rasterizer.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "platform/export.h"
#include "platform/qtdc.h"

namespace kurvelon {
namespace {

// qGray weighs green most and blue least, so pure red (87) and pure blue (39) count as dark too,
// not just black.
bool Dark(QRgb c) { return qGray(c) < 128; }

// A white image with a QtDC on it.
class DCTest : public ::testing::Test {
protected:
    // Declared before the painter, so the painter is destroyed, and with it ended, while the image
    // still exists.
    QImage image{200, 120, QImage::Format_RGB32};
    QPainter painter;
    void SetUp() override {
        // A new QImage holds uninitialised pixels, so the fill has to come before drawing.
        image.fill(Qt::white);
        painter.begin(&image);
    }
    // The first call ends the painter so that the drawing is complete in the image. Whatever a
    // test draws must therefore come before its first At.
    QColor At(int x, int y) {
        if (painter.isActive()) painter.end();
        return image.pixelColor(x, y);
    }
};

TEST_F(DCTest, TextHasItsTopLeftCornerAtThePointAndTheExtentCoversIt) {
    QtDC dc(painter);
    const TextSize size = dc.GetTextExtent("Hgy");
    EXPECT_GT(size.width, 10);
    EXPECT_GE(size.height, 12);
    EXPECT_NEAR(dc.GetTextExtent("HgyHgy").width, 2 * size.width, 1);
    dc.TextOut(10, 10, "Hgy");
    painter.end();
    // The extremes start outside the image so that the first dark pixel replaces them all. If none
    // is found, the ASSERT on the count stops the test before they are compared.
    int dark = 0, minY = 1000, maxY = -1, minX = 1000, maxX = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image.pixel(x, y))) {
                ++dark;
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
    ASSERT_GT(dark, 20);
    EXPECT_GE(minY, 10);
    EXPECT_LE(minY, 14);  // the capital reaches near the top of the cell
    // A cell of height h starting at row 10 ends at row 10 + h - 1, hence the strict comparison;
    // the width check below leaves one column of slack.
    EXPECT_LT(maxY, 10 + size.height);
    EXPECT_GE(maxY, 10 + size.height / 2);  // the descenders go below the middle
    EXPECT_GE(minX, 10);
    EXPECT_LE(maxX, 10 + size.width);
}

TEST_F(DCTest, PensAreSolidAtLeastOnePixelAndTextStaysBlack) {
    QtDC dc(painter);
    dc.SelectPen({3, {255, 0, 0}});
    dc.MoveTo(10, 30);
    dc.LineTo(190, 30);
    // Width 0 must still give a visible line. The blue pen stays selected for the text, so letters
    // drawn in the pen's colour would show up as blue pixels below.
    dc.SelectPen({0, {0, 0, 255}});
    dc.MoveTo(10, 60);
    dc.LineTo(190, 60);
    dc.TextOut(10, 80, "M");
    // Three pixels centred on row 30 cover rows 29 to 31; row 27 is clear of them with a row to
    // spare.
    EXPECT_EQ(At(100, 29), QColor(255, 0, 0));
    EXPECT_EQ(At(100, 31), QColor(255, 0, 0));
    EXPECT_EQ(At(100, 27), QColor(Qt::white));
    EXPECT_EQ(At(100, 60), QColor(0, 0, 255));
    int blue = 0, dark = 0;
    for (int y = 80; y < 100; ++y)
        for (int x = 10; x < 30; ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() > 200 && c.red() < 100;
            dark += Dark(c.rgb());
        }
    EXPECT_EQ(blue, 0);
    EXPECT_GT(dark, 0);
}

TEST_F(DCTest, EllipsesAreFilledWhiteWhicheverWayTheBoxIsGiven) {
    QtDC dc(painter);
    // On a black ground, white in the middle of an ellipse can only come from its fill.
    painter.fillRect(0, 0, 200, 120, Qt::black);
    dc.SelectPen({1, {0, 0, 255}});
    dc.Ellipse(20, 20, 60, 60);
    dc.Ellipse(100, 60, 140, 20);  // corners as the Fourier window gives them
    // Both boxes are 40 by 40, with their centres at (40, 40) and (120, 40) and their tops at row
    // 20.
    for (int cx : {40, 120}) {
        EXPECT_EQ(At(cx, 40), QColor(Qt::white)) << cx;
        EXPECT_EQ(At(cx, 10), QColor(Qt::black)) << cx;
        int outlineTop = -1;  // the first outline pixel from above, in the centre column
        for (int y = 0; y < 40 && outlineTop < 0; ++y)
            if (image.pixelColor(cx, y) == QColor(0, 0, 255)) outlineTop = y;
        EXPECT_NEAR(outlineTop, 20, 1) << cx;
    }
}

TEST_F(DCTest, FarAwayEndPointsAreClippedWithoutChangingTheLinesDirection) {
    QtDC dc(painter);
    dc.SelectPen({1, {0, 0, 0}});
    dc.MoveTo(0, 0);
    dc.LineTo(2000000000, 1000000000);  // slope 1/2, far beyond what a painter handles
    dc.MoveTo(0, 119);
    dc.LineTo(-2000000000, 119);  // leaves the image at once
    dc.LineTo(2000000000, 119);   // from the far-away current position back across
    // The true line passes (100, 50). Cutting both coordinates to the same limit would turn it
    // into the diagonal through (100, 100), which the next check rules out.
    EXPECT_TRUE(Dark(At(100, 50).rgb()));
    EXPECT_FALSE(Dark(At(100, 100).rgb()));
    // The line to the left covers nothing beyond x = 0, so a dark pixel here must come from the
    // line back.
    EXPECT_TRUE(Dark(At(150, 119).rgb()));
}

// RenderPicture

DrawFunction Cross(Rect* seen) {
    return [seen](DC& dc, const Rect& r) {
        *seen = r;
        dc.SelectPen({2, {255, 0, 0}});
        dc.MoveTo(0, r.bottom / 2);
        dc.LineTo(r.right, r.bottom / 2);
        dc.TextOut(5, 5, "label");
    };
}

TEST(RenderPicture, MakesAPngOfTheAskedSizeOnWhite) {
    for (const char* name : {"plot.png", "PLOT.PNG"}) {
        Rect seen;
        std::string error, bytes;
        ASSERT_TRUE(RenderPicture(name, 321, 123, Cross(&seen), &bytes, &error)) << error;
        EXPECT_EQ(seen, (Rect{0, 0, 321, 123}));
        const QImage img = QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "PNG");
        ASSERT_EQ(img.size(), QSize(321, 123)) << name;
        EXPECT_EQ(img.pixelColor(300, 10), QColor(Qt::white));
        // The line lies at 123 / 2 = 61, rounded down.
        EXPECT_EQ(img.pixelColor(160, 61), QColor(255, 0, 0));
    }
}

TEST(RenderPicture, MakesAnSvgWithTheDrawingsViewBox) {
    Rect seen;
    std::string svg;
    ASSERT_TRUE(RenderPicture("/some/plot.Svg", 640, 480, Cross(&seen), &svg));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);
    EXPECT_NE(svg.find("label"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(RenderPicture, MakesAOnePagePdfOfThatSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.pdf");
    Rect seen;
    std::string pdf;
    ASSERT_TRUE(RenderPicture(path.toStdString(), 640, 480, Cross(&seen), &pdf));
    EXPECT_EQ(seen, (Rect{0, 0, 640, 480}));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "no pdfinfo to count pages";
    {
        // The block closes the file, and so writes out its buffer, before pdfinfo reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf.data(), static_cast<qint64>(pdf.size()));
    }
    QProcess info;
    info.start("pdfinfo", {path});
    ASSERT_TRUE(info.waitForFinished());
    const std::string out = info.readAllStandardOutput().toStdString();
    EXPECT_NE(out.find("Pages:           1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Page size:       640 x 480 pts"), std::string::npos) << out;
}

TEST(RenderPicture, RefusesOtherTypesAndBadSizes) {
    const struct {
        std::string path;
        int w, h;
        const char* inError;
    } cases[] = {
        {"plot.bmp", 100, 100, ".png, .svg or .pdf"},
        {"plot", 100, 100, ".png, .svg or .pdf"},
        {"plot.png", 0, 100, "size"},
        {"plot.svg", 100, -1, "size"},
    };
    for (const auto& c : cases) {
        Rect seen;
        std::string error, bytes;
        // Two cases have a good size and two a good type, so the message shows which check refused
        // them.
        EXPECT_FALSE(RenderPicture(c.path, c.w, c.h, Cross(&seen), &bytes, &error)) << c.path;
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
        EXPECT_TRUE(bytes.empty());
    }
}

}  // namespace
}  // namespace kurvelon
