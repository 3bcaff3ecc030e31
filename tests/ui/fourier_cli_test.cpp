// The batch tool's `fourier --plot` draws the picture the Fourier window
// shows for the same function and settings.
#include <gtest/gtest.h>

#include <QAction>

#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "../cli/cli_runner.h"
#include "main_window_fixture.h"
#include "platform/export.h"
#include "testing/images.h"
#include "ui/fourier_window.h"

namespace kurvelon {
namespace {

using clitest::Cli;
using clitest::Result;
using testimages::InkBox;

class FourierPicture : public main_window_test::ShownMainWindow {
protected:
    // Each test gets a fresh directory for its pictures; it is deleted along with the fixture.
    QTemporaryDir dir;
};

// Three pictures are made per case: a grab of the window, the tool's file, and the window's view
// rendered to a file format in this process. The tool's file must equal the third exactly, while
// the grab is compared only by the extent of its ink.
TEST_F(FourierPicture, TheBatchToolDrawsWhatTheFourierWindowShows) {
    const struct {
        const char* formula;
        FourierForm form;
        bool grid, explain;
    } cases[] = {
        {"cos(2*pi*t)", FourierForm::RealImaginary, false, false},
        {"sin(3*t)+t/4", FourierForm::AmplitudePhase, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        Define(c.formula);
        // Starting from the settings in force means that a case changes only the three fields it
        // sets here.
        Settings s = window->DisplaySettings();
        s.fourier = true;
        s.fourier_type = c.form;
        s.grid = c.grid;
        window->ReSet(s);
        FourierWindow* ft = window->Fourier();
        ASSERT_NE(ft, nullptr);
        // The explain state is not among the settings passed to ReSet, and the action is triggered
        // only on a difference, so the case holds whichever state the window starts in.
        if (ft->View().explain != c.explain) {
            ft->ExplainAction()->trigger();
        }
        uitest::ProcessEvents();
        const std::string shown = dir.filePath("shown.png").toStdString();
        ASSERT_TRUE(uitest::GrabClient(*ft, shown));
        // Images in different formats never compare equal in Qt, so all three are brought to
        // RGB32.
        const QImage screen = QImage(QString::fromStdString(shown)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(screen.isNull());

        const std::string drawn = dir.filePath("drawn.png").toStdString();
        // The size comes from the grabbed image, so the tool draws at the pixel dimensions of the
        // window's contents.
        std::vector<std::string> args = {"--formula",
                                         c.formula,
                                         "fourier",
                                         "--form",
                                         c.form == FourierForm::AmplitudePhase ? "amp-phase" : "real-imag",
                                         "--plot",
                                         drawn,
                                         "--size",
                                         std::to_string(screen.width()) + "x" + std::to_string(screen.height())};
        if (c.grid) args.push_back("--grid");
        if (c.explain) args.push_back("--explain");
        const Result r = Cli(args);
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const QImage file = QImage(QString::fromStdString(drawn)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(file.size(), screen.size());
        // Pixel for pixel the window's view drawn into a file (on screen
        // the text is set at the screen's resolution).
        std::string bytes;
        // The picture compared next is decoded from bytes; file was loaded before this call is
        // given the same path again.
        ASSERT_TRUE(RenderPicture(
            drawn, screen.width(), screen.height(),
            [&](DC& dc, const Rect& area) { PaintFourier(ft->Drawn(), dc, area); }, &bytes));
        const QImage own = QImage::fromData(QByteArray::fromStdString(bytes)).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(file == own);
        // The drawing has the window's shape and fills the picture: the
        // legend's lines start at its left edge, axes and circles reach
        // across the plot.
        const QRect ink = InkBox(file), on_screen = InkBox(screen);
        EXPECT_EQ(ink.left(), 0);
        EXPECT_EQ(ink.left(), on_screen.left());
        EXPECT_EQ(ink.top(), on_screen.top());
        // Left and top must match exactly, but right and bottom may differ by 2%, which is 10
        // pixels at a width of 500.
        EXPECT_NEAR(ink.right(), on_screen.right(), 0.02 * file.width());
        EXPECT_NEAR(ink.bottom(), on_screen.bottom(), 0.02 * file.height());
        // Two equally cramped pictures would pass the comparisons above, so these limits are
        // absolute: at 500 x 400 the ink must reach column 450 and row 300.
        EXPECT_GE(ink.right(), file.width() * 9 / 10);
        EXPECT_GE(ink.bottom(), file.height() * 3 / 4);
    }
}

}  // namespace
}  // namespace kurvelon
