// The main window's desktop additions on the offscreen platform: the formula
// field, keys and menus, the view, undo, the close prompt, the status bar and
// the mends, through the real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "app/messages.h"
#include "app/main_menu.h"
#include "main_window_fixture.h"
#include "ui/fourier_window.h"
#include "ui/main_window.h"
#include "ui/display_dialog.h"
#include "ui/keypad_dialog.h"
#include "ui/axis_range_dialog.h"
#include "ui/zero_dialog.h"
#include "testing/images.h"
#include "testing/maps.h"

namespace kurvelon {
namespace {

class MainWin : public main_window_test::ShownMainWindow {
protected:
    void Enter(const std::string& formula) {
        uitest::Type(*window->FormulaField(), formula);
        uitest::PressReturn(*window->FormulaField());
    }
    QImage Grab() {
        const std::string png = dir.filePath("c.png").toStdString();
        EXPECT_TRUE(uitest::GrabClient(*window, png));
        return QImage(QString::fromStdString(png));
    }
    QTemporaryDir dir;
};

TEST_F(MainWin, FormulaFieldReplacesTheFunctionOrSaysWhereItIsWrong) {
    EXPECT_TRUE(window->focusWidget() == window->FormulaField());  // after the exercise box
    Enter("sin(2*t)+t^2");
    ASSERT_TRUE(window->FunctionMap().Name());
    EXPECT_EQ(*window->FunctionMap().Name(), "sin(2*t)+t^2");
    Enter("t^3-2*t");  // replaces, does not append
    EXPECT_EQ(*window->FunctionMap().Name(), "t^3-2*t");
    EXPECT_EQ(window->FunctionMap().NumSamples(), 100);
    EXPECT_EQ(window->FormulaField()->text().toStdString(), "t^3-2*t");
    Enter("t^3-*t");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("at character 5"), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(*window->FunctionMap().Name(), "t^3-2*t");  // nothing changed
    EXPECT_NE(Title().find("t^3-2*t"), std::string::npos);
}

TEST_F(MainWin, KeysAndMenus) {
    const auto menu = uitest::MenuOf(*window);
    for (const auto& m : menu) EXPECT_NE(m.label.find('&'), std::string::npos) << m.label;
    struct Case {
        const char* keys;
        ScriptedServices::Kind kind;
    };
    const Case cases[] = {{"Ctrl+O", ScriptedServices::Kind::FileOpen},
                          {"Ctrl+E", ScriptedServices::Kind::FileSave},
                          {"Ctrl+P", ScriptedServices::Kind::Print},
                          {"F1", ScriptedServices::Kind::HelpShow}};
    for (const Case& c : cases) {
        services.calls.clear();
        ASSERT_TRUE(uitest::TriggerShortcut(*window, c.keys)) << c.keys;
        EXPECT_EQ(services.CallsOf(c.kind).size(), 1u) << c.keys;
    }
    Enter("t");
    services.calls.clear();
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+S"));
    EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::FileSave).size(), 1u);
    // The Mode items show the active mode.
    ASSERT_TRUE(Trigger(Command::ModeTangents));
    EXPECT_TRUE(window->Action(Command::ModeTangents)->isChecked());
    EXPECT_FALSE(window->Action(Command::ModeDisplay)->isChecked());
    EXPECT_EQ(window->StatusText(StatusField::Mode), "Mode: Tangents");
}

// The prompt before unsaved work is lost: Save goes through File > Save >
// Function... and quits only once the file is written; Cancel (also Escape
// and the prompt's close box) and a save that fails or is cancelled keep the
// window; Discard quits.
TEST_F(MainWin, QuitAsksSaveDiscardOrCancelAndQuitsOnlyWhenNothingIsLost) {
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Q"));  // nothing to lose: closes
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Boxes().empty());
    const std::string saved = dir.filePath("f.pts").toStdString();
    const struct Case {
        const char* name;
        MsgAnswer answer;
        std::optional<std::string> file;  // the save dialog's answer, when it opens
        bool closes;
        std::optional<std::string> message;  // shown after the prompt, if any
    } cases[] = {
        {"cancel", MsgAnswer::Cancel, std::nullopt, false, std::nullopt},
        {"save, dialog cancelled", MsgAnswer::Save, std::nullopt, false, std::nullopt},
        {"save fails", MsgAnswer::Save, dir.filePath("no/such/f.pts").toStdString(), false,
         // The reason is the system's text, in the user's language.
         "Unable to write to file specified (" + std::string(std::strerror(ENOENT)) + ")"},
        {"save", MsgAnswer::Save, saved, true, std::nullopt},
        {"discard", MsgAnswer::Discard, std::nullopt, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        Enter("t^2-2");
        services.calls.clear();
        services.QueueMessageAnswer(c.answer);
        if (c.answer == MsgAnswer::Save) services.QueueFile(c.file);
        ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Q"));
        ASSERT_GE(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].caption, "Drawing has changed");
        EXPECT_EQ(Boxes()[0].text, "Do you want to save?");
        EXPECT_EQ(Boxes()[0].buttons, MsgButtons::SaveDiscardCancel);
        EXPECT_EQ(Boxes()[0].icon, MsgIcon::Question);
        EXPECT_EQ(services.CallsOf(ScriptedServices::Kind::FileSave).size(), c.answer == MsgAnswer::Save ? 1u : 0u);
        ASSERT_EQ(Boxes().size(), c.message ? 2u : 1u);
        if (c.message) {
            EXPECT_EQ(Boxes()[1].text, *c.message);
        }
        EXPECT_EQ(window->isVisible(), !c.closes);
        const QString written = QString::fromStdString(saved);
        EXPECT_EQ(QFileInfo::exists(written), c.file == saved);
        QFile::remove(written);
    }
    // With nothing queued the prompt is cancelled, as Escape cancels it.
    Reopen();
    Enter("t^2-2");
    uitest::CloseBox(*window);
    EXPECT_TRUE(window->isVisible());
    // Saved, it closes without asking.
    services.QueueFile(dir.filePath("f").toStdString());
    ASSERT_TRUE(Trigger(Command::SaveFunction));
    EXPECT_FALSE(window->HasUnsavedWork());
    services.calls.clear();
    uitest::CloseBox(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(window->RecentFiles().size(), 2u);
}

// The program's event loop runs until the main window has gone (Qt's
// application ends with its last window); its own windows do not keep it.
TEST_F(MainWin, TheEventLoopEndsWhenTheMainWindowCloses) {
    ASSERT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    Trigger(Command::Exercises);
    ASSERT_NE(window->ExercisesWindow(), nullptr);
    QTimer guard;  // ends a run that would never stop
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    guard.start(10000);
    QTimer::singleShot(0, window.get(), [this] { Trigger(Command::Quit); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ExercisesWindow(), nullptr);
}

TEST_F(MainWin, WheelZoomsTheViewAndResetRestoresThePicturePixelForPixel) {
    Enter("sin(t)");
    const QImage before = Grab();
    const ViewRange limits = LimitsRange(window->FunctionMap());
    uitest::Wheel(*window, 320, 240, 120, 0);
    EXPECT_TRUE(window->View().Active());
    EXPECT_NE(Grab(), before);
    // The function, its samples and the limits stay as they are.
    EXPECT_EQ(LimitsRange(window->FunctionMap()), limits);
    EXPECT_EQ(window->FunctionMap().NumSamples(), 100);
    // Dragging pans.
    const ViewRange zoomed = *window->View().Range();
    const double t_scale = window->Geometry().t_scale;
    uitest::Press(*window, uitest::Button::Left, 300, 200);
    uitest::MoveMouse(*window, 350, 200);
    uitest::Release(*window, uitest::Button::Left, 350, 200);
    EXPECT_NEAR(window->View().Range()->min_t, zoomed.min_t - 50 / t_scale, 1e-9);
    EXPECT_NEAR(window->View().Range()->max_t, zoomed.max_t - 50 / t_scale, 1e-9);
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+0"));
    EXPECT_FALSE(window->View().Active());
    EXPECT_EQ(Grab(), before);
    // The zoom is about the pointer: what lies under it stays there.
    double t0 = 0, y0 = 0, t1 = 0, y1 = 0;
    PixelToValues(window->Geometry(), 200, 150, t0, y0);
    uitest::Wheel(*window, 200, 150, 240, 0);
    PixelToValues(window->Geometry(), 200, 150, t1, y1);
    const PlotGeometry zoomed_in = window->Geometry();
    EXPECT_NEAR(t1, t0, 1 / zoomed_in.t_scale);
    EXPECT_NEAR(y1, y0, 1 / zoomed_in.y_scale);
    EXPECT_LT(zoomed_in.max_t - zoomed_in.min_t, 10 * 0.8);
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+0"));
    // Shift zooms only t.
    uitest::Wheel(*window, 320, 240, 120, Qt::ShiftModifier);
    EXPECT_EQ(window->View().Range()->min_y, window->Geometry().min_y);
    EXPECT_DOUBLE_EQ(window->View().Range()->max_y, 1);
    // Sample this view applies the view's t range as the t-axis limits.
    ASSERT_TRUE(Trigger(Command::SampleView));
    EXPECT_DOUBLE_EQ(window->FunctionMap().Limits().min_t, -4);
    EXPECT_DOUBLE_EQ(window->FunctionMap().Limits().max_t, 4);
    EXPECT_FALSE(window->View().Active());
}

TEST_F(MainWin, UndoAndRedoFunctionsAndRanges) {
    Enter("t");
    Enter("t^2");
    window->SetNewRange(0, 2, AXIS_T);
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Z"));
    EXPECT_DOUBLE_EQ(window->FunctionMap().Limits().min_t, -5);
    EXPECT_EQ(*window->FunctionMap().Name(), "t^2");
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Z"));
    EXPECT_EQ(*window->FunctionMap().Name(), "t");
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Shift+Z"));
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+Shift+Z"));
    EXPECT_EQ(*window->FunctionMap().Name(), "t^2");
    EXPECT_DOUBLE_EQ(window->FunctionMap().Limits().min_t, 0);
}

TEST_F(MainWin, StatusBarShowsCoordinatesModeAndMethods) {
    Enter("sin(t)");
    const PlotGeometry g = window->Geometry();
    uitest::MoveMouse(*window, g.pt1, g.py1);
    EXPECT_EQ(window->StatusText(StatusField::Position), "t = -5   y = 1");
    uitest::MoveMouse(*window, 5, 5);  // in the margin
    EXPECT_EQ(window->StatusText(StatusField::Position), "");
    EXPECT_EQ(window->StatusText(StatusField::Mode), "Mode: none");
    EXPECT_NE(window->StatusText(StatusField::Methods).find("Derivative: exact"), std::string::npos);
}

// Loading a point list corrects the method to forward difference; a later
// keypad function gets the user's exact derivative back, and says so.
TEST_F(MainWin, AMethodCorrectionDoesNotOutliveItsFunction) {
    const std::string path = dir.filePath("p.pts").toStdString();
    {
        std::ofstream out(path);
        for (int k = 0; k <= 20; ++k) out << 1.0012 + k * 0.1 << " " << k << "\n";
    }
    window->OpenFile(path);
    EXPECT_EQ(window->DisplaySettings().deriv_method, DerivativeMethod::Forward);
    EXPECT_NE(window->StatusText(StatusField::Methods).find("corrected"), std::string::npos);
    // The Display dialog confirms as it opens.
    double lo = 0, hi = 0;
    EXPECT_EQ(window->ValidStartT(window->DisplaySettings().initial_t, lo, hi), 1);
    Enter("t");
    EXPECT_EQ(window->DisplaySettings().deriv_method, DerivativeMethod::Exact);
    EXPECT_EQ(window->StatusText(StatusField::Methods).find("corrected"), std::string::npos);
}

TEST_F(MainWin, ExerciseCheckBoxIsRemembered) {
    ASSERT_EQ(exercise_boxes, 1u);
    services.QueueCheckAnswer(false);
    Reopen();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].checkLabel, "Show an exercise at start-up");
    EXPECT_EQ(store.values[MainWindow::kKeyShowExercise], "0");
    services.calls.clear();
    Reopen();
    EXPECT_TRUE(Boxes().empty());
}

// The display and zero settings come back at the next start, fitted to the
// function as any change is; a damaged settings file gives the defaults.
TEST_F(MainWin, DisplayAndZeroSettingsAreKeptBetweenRuns) {
    Settings s = window->DisplaySettings();
    s.integral = true;
    s.grid = true;
    s.PenSize = 4;
    s.integ_method = IntegralMethod::Simpson;
    window->ReSet(s);
    ZeroSettings z;
    z.accuracy = 8;
    window->ZeroSet(z);
    window->SetNewRange(-2, 3, AXIS_T);
    Reopen();
    EXPECT_EQ(window->FunctionMap().Limits().min_t, -2);
    EXPECT_EQ(window->FunctionMap().Limits().max_t, 3);
    EXPECT_TRUE(window->DisplaySettings().integral);
    EXPECT_TRUE(window->DisplaySettings().grid);
    EXPECT_EQ(window->DisplaySettings().PenSize, 4);
    EXPECT_EQ(window->DisplaySettings().integ_method, IntegralMethod::Simpson);
    EXPECT_EQ(window->FunctionMap().IntegralValues().size(), window->FunctionMap().Values().size());
    EXPECT_NE(window->StatusText(StatusField::Methods).find("Simpson"), std::string::npos);

    window.reset();
    for (const char* key : {"display/integral", "display/grid", "display/penSize", "display/integralMethod"})
        store.values[key] = "\xff damaged";
    Reopen();
    const Settings d;
    EXPECT_EQ(window->DisplaySettings().integral, d.integral);
    EXPECT_EQ(window->DisplaySettings().grid, d.grid);
    EXPECT_EQ(window->DisplaySettings().PenSize, d.PenSize);
    EXPECT_EQ(window->DisplaySettings().integ_method, d.integ_method);
}

// Setup › Restore defaults brings back what a first run shows; the display
// settings it replaced come back with Undo.
TEST_F(MainWin, RestoreDefaultsBringsBackTheFirstRunsSettings) {
    Define("sin(t)");
    const std::vector<double> first_samples(window->FunctionMap().Values().begin(),
                                            window->FunctionMap().Values().end());
    Settings s = window->DisplaySettings();
    s.integral = true;
    s.derivative = false;
    s.PenSize = 6;
    s.deriv_method = DerivativeMethod::Central;
    window->ReSet(s);
    ZeroSettings z;
    z.method = ZeroMethod::Bisection;
    z.niter = 300;
    window->ZeroSet(z);
    window->SetNewRange(0, 2, AXIS_T);
    ASSERT_TRUE(Trigger(Command::RestoreDefaults));
    const Settings d;
    const Ranges r;
    EXPECT_EQ(window->FunctionMap().Limits().min_t, r.min_t);
    EXPECT_EQ(window->FunctionMap().Limits().max_t, r.max_t);
    EXPECT_EQ(std::vector<double>(window->FunctionMap().Values().begin(), window->FunctionMap().Values().end()),
              first_samples);  // sampled again as at first
    EXPECT_EQ(window->DisplaySettings().integral, d.integral);
    EXPECT_EQ(window->DisplaySettings().derivative, d.derivative);
    EXPECT_EQ(window->DisplaySettings().PenSize, d.PenSize);
    EXPECT_EQ(window->DisplaySettings().deriv_method, d.deriv_method);
    EXPECT_NE(window->StatusText(StatusField::Methods).find("Derivative: exact"), std::string::npos);
    ASSERT_TRUE(Trigger(Command::Undo));  // one step: settings and range together
    EXPECT_TRUE(window->DisplaySettings().integral);
    EXPECT_EQ(window->DisplaySettings().PenSize, 6);
    EXPECT_EQ(window->FunctionMap().Limits().max_t, 2);
    ASSERT_TRUE(Trigger(Command::Redo));
    EXPECT_EQ(window->DisplaySettings().PenSize, d.PenSize);
    window.reset();  // keeps its settings as it goes
    EXPECT_EQ(store.values["zero/method"], "newton");
    EXPECT_EQ(store.values["zero/iterations"], "100");
    EXPECT_EQ(store.values["display/penSize"], "2");
}

TEST_F(MainWin, TangentReportUsesAFixedPitch) {
    Enter("sin(t)");
    window->SetNewRange(-1, 1, AXIS_Y);
    ASSERT_TRUE(Trigger(Command::ModeTangents));
    uitest::Press(*window, uitest::Button::Left, 321, 240);  // on sin near the origin
    ASSERT_TRUE(window->TangentPoint());
    uitest::Press(*window, uitest::Button::Right, 320, 240);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().caption, msg::kTangentCaption);
    EXPECT_TRUE(Boxes().back().fixedPitch);
}

// File > Recent files lists the files opened or saved, newest first, as
// "&1 name"; choosing one opens it again; the list outlives the window.
TEST_F(MainWin, RecentFilesAreListedNewestFirstAndOpenWhenChosen) {
    auto recent = [this] { return uitest::MenuOf(*window).at(0).children.at(1); };
    ASSERT_EQ(recent().label, "Recent &files");
    ASSERT_EQ(recent().children.size(), 1u);
    EXPECT_EQ(recent().children[0].label, "(none)");
    std::vector<std::string> paths;
    for (const char* name : {"a.pts", "b.pts", "c.pts"}) {
        paths.push_back(dir.filePath(name).toStdString());
        std::ofstream(paths.back()) << "0 1\n1 " << paths.size() << "\n";
        window->OpenFile(paths.back());
    }
    const auto items = recent().children;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "&1 c.pts");
    EXPECT_EQ(items[1].label, "&2 b.pts");
    EXPECT_EQ(items[2].label, "&3 a.pts");
    items[2].action->trigger();
    EXPECT_EQ(window->FunctionMap().Values()[1], 1);
    EXPECT_NE(Title().find("a.pts"), std::string::npos);
    EXPECT_EQ(recent().children.at(0).label, "&1 a.pts");
    Reopen();
    EXPECT_EQ(window->RecentFiles(), (std::vector<std::string>{paths[0], paths[2], paths[1]}));
    EXPECT_EQ(recent().children.size(), 3u);
}

// A point file dropped onto the plot opens as File > Open opens it; a drop
// that holds no file is refused.
TEST_F(MainWin, ADroppedPointFileOpens) {
    const std::string path = dir.filePath("dropped.pts").toStdString();
    {
        std::ofstream out(path);
        for (int k = 0; k <= 10; ++k) out << k * 0.5 << " " << k * k << "\n";
    }
    EXPECT_FALSE(uitest::DropFiles(*window, {}, 200, 200));
    EXPECT_FALSE(window->FunctionMap().IsPointList());
    ASSERT_TRUE(uitest::DropFiles(*window, {path}, 200, 200));
    ASSERT_FALSE(window->RecentFiles().empty());
    EXPECT_EQ(window->RecentFiles().front(), path);
    EXPECT_TRUE(window->FunctionMap().IsPointList());
    EXPECT_EQ(window->FunctionMap().NumSamples(), 11);
    EXPECT_EQ(window->FunctionMap().Limits().max_t, 5);
    EXPECT_NE(Title().find("dropped.pts"), std::string::npos) << Title();
    EXPECT_TRUE(Boxes().empty());
}

// A refused point file leaves the window as it was: the function, the
// picture, the title, the recent files and what undo goes back to. A list of
// one point used to be taken, and no formula typed after it drew anything.
TEST_F(MainWin, ARefusedPointFileChangesNothing) {
    const std::string good = dir.filePath("good.pts").toStdString();
    std::ofstream(good) << "0 1\n1 2\n";
    window->OpenFile(good);
    Enter("sin(t)");
    const QImage before = Grab();
    const int samples = window->FunctionMap().NumSamples();  // on the t axis the file set
    ASSERT_GT(samples, 1);
    const double t_min = window->FunctionMap().Limits().min_t, t_max = window->FunctionMap().Limits().max_t;
    const std::string title = Title();
    const std::vector<std::string> recent = window->RecentFiles();
    const std::string tail = ": each line must give a value of t and a value of y";
    struct Case {
        const char* name;
        std::string text, message;
    } cases[] = {
        {"one.pts", "1 1\n", "The file holds only one point: a point file needs at least two points"},
        {"comment.pts", "# t y\n2 5\n", "The file holds only one point: a point file needs at least two points"},
        {"three.pts", "0 1 2\n1 2 3\n", "Line 1 (\"0 1 2\") holds more than two numbers" + tail},
        {"unit.pts", "0 1\n1 2abc\n", "Line 2 (\"1 2abc\") holds text after its two numbers" + tail},
        {"wide.pts",
         std::string("\xFF\xFE"
                     "0\0 \0"
                     "1\0\n\0",
                     10),
         "The file is encoded in UTF-16 little-endian: a point file must be saved as UTF-8 or ASCII text"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.filePath(c.name).toStdString();
        std::ofstream(path, std::ios::binary) << c.text;
        services.calls.clear();
        services.QueueFile(path);
        ASSERT_TRUE(Trigger(Command::Open));
        ASSERT_EQ(Boxes().size(), 1u) << c.name;
        EXPECT_EQ(Boxes()[0].text, c.message);
        EXPECT_EQ(Boxes()[0].caption, "File Error");
        EXPECT_EQ(Boxes()[0].icon, MsgIcon::Warning);
        ASSERT_TRUE(window->FunctionMap().Name()) << c.name;
        EXPECT_EQ(*window->FunctionMap().Name(), "sin(t)");
        EXPECT_EQ(window->FunctionMap().NumSamples(), samples);
        EXPECT_EQ(Title(), title);
        EXPECT_EQ(window->RecentFiles(), recent);
        EXPECT_TRUE(Grab() == before) << c.name;
    }
    // Undo goes back to the file opened before sin(t), not to sin(t) again.
    window->Run(Command::Undo);
    EXPECT_TRUE(window->FunctionMap().IsPointList());
    EXPECT_EQ(window->FunctionMap().NumSamples(), 2);
    Enter("t^2");
    EXPECT_EQ(window->FunctionMap().NumSamples(), samples);
    EXPECT_EQ(window->FunctionMap().Limits().min_t, t_min);
    EXPECT_EQ(window->FunctionMap().Limits().max_t, t_max);
}

// Through the real save dialog: a name typed without an extension gets the
// one of the chosen filter (the rule lives in the dialog's service, so the
// scripted services cannot show it).
TEST_F(MainWin, SaveAndExportAddTheFiltersExtensionWhenNoneIsTyped) {
    Enter("t^2-2");
    ScopedServices real(QtDialogServices());
    auto answer = [](const QString& path) {
        QTimer::singleShot(0, [path] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->selectFile(path);
            static_cast<QDialog*>(d)->accept();  // the dialog's own accept, as its Save button
        });
    };
    answer(dir.filePath("run"));
    ASSERT_TRUE(Trigger(Command::SaveFunction));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("run.pts")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("run")));
    answer(dir.filePath("kept.txt"));  // an extension typed stays
    ASSERT_TRUE(Trigger(Command::SaveFunction));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("kept.txt")));
    answer(dir.filePath("picture"));
    ASSERT_TRUE(uitest::TriggerShortcut(*window, "Ctrl+E"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("picture.png")));
    EXPECT_EQ(QImage(dir.filePath("picture.png")).isNull(), false);
}

using testimages::InkBox;

// Pixels in which two pictures of one size differ clearly.
int Differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
    return n;
}

// Printing puts the window's own picture on the page: laid out at the
// window's size, so that what the screen shows (here the sample dots) shows
// on paper too, with the window's shape, in a job named after what it shows.
TEST_F(MainWin, PrintShowsTheWindowsPictureWithItsShapeNamedAfterWhatItShows) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "no pdftoppm";
    Enter("sin(t)");
    const Rect client = window->PlotRect();
    int n = 0;
    auto print = [&]() {
        const QString pdf = dir.filePath(QString("print%1.pdf").arg(n++));
        services.QueuePrint(pdf.toStdString());
        EXPECT_TRUE(Trigger(Command::PrintDrawing));
        EXPECT_FALSE(services.printed.empty());
        if (services.printed.empty()) return QImage();
        // At the resolution that gives the picture the window's width.
        const double dpi = 1200.0 * client.Width() / services.printed.back().placed.Width();
        QTemporaryDir out;
        QProcess p;
        p.start("pdftoppm", {"-png", "-singlefile", "-r", QString::number(dpi), pdf, out.filePath("page")});
        EXPECT_TRUE(p.waitForFinished());
        return QImage(out.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    };
    const QImage screen = Grab();
    const QImage paper = print();
    ASSERT_FALSE(paper.isNull());
    auto prints = services.CallsOf(ScriptedServices::Kind::Print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "f(t)=sin(t)");
    EXPECT_EQ(services.printed[0].width, client.Width());
    EXPECT_EQ(services.printed[0].height, client.Height());
    // The drawing's shape on paper is its shape on the screen.
    const QRect onScreen = InkBox(screen), onPaper = InkBox(paper);
    EXPECT_NEAR(onPaper.width(), onScreen.width(), 0.02 * onScreen.width());
    EXPECT_NEAR(onPaper.height(), onScreen.height(), 0.02 * onScreen.height());

    // The dots change the printed page about as much as they change the window.
    Settings dots = window->DisplaySettings();
    dots.show_samples = true;
    window->ReSet(dots);
    const int onWindow = Differing(screen, Grab());
    const int printed = Differing(paper, print());
    ASSERT_GT(onWindow, 200);
    EXPECT_GT(printed, onWindow / 2) << onWindow;

    // A point file's job is named after the file.
    const QString file = dir.filePath("run.pts");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0 1\n1 2\n2 0\n");
    }
    services.QueueFile(file.toStdString());
    ASSERT_TRUE(Trigger(Command::Open));
    services.calls.clear();
    services.QueuePrint(std::nullopt);  // cancelled: nothing printed
    ASSERT_TRUE(Trigger(Command::PrintDrawing));
    prints = services.CallsOf(ScriptedServices::Kind::Print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "run.pts");
    EXPECT_EQ(services.printed.size(), 2u);
}

// The saved geometry is read as the settings file holds it: sizes past the
// int range or larger than the screen open a window that fits the screen's
// available area, status bar included; a fitting one is restored as saved.
TEST_F(MainWin, SavedGeometryOpensTheWindowInsideTheScreenWithItsBars) {
    const Rect area = AvailableAreaOf(*window);
    ASSERT_GT(area.Width(), 300);
    const std::string fits = std::to_string(area.left + 20) + " " + std::to_string(area.top + 10) + " 240 150";
    for (const std::string& saved : {std::string("2147483000 2147483000 2000 2000"), std::string("0 0 5000 5000"),
                                     std::string("-9223372036854775808 0 9223372036854775807 300"), fits}) {
        SCOPED_TRACE(saved);
        window.reset();  // it keeps its own geometry as it goes
        store.values[MainWindow::kKeyGeometry] = saved;
        window = std::make_unique<MainWindow>();
        window->show();
        uitest::ProcessEvents();
        const Rect f = FrameRectOf(*window);
        EXPECT_GE(f.left, area.left);
        EXPECT_GE(f.top, area.top);
        EXPECT_LE(f.right, area.right);
        EXPECT_LE(f.bottom, area.bottom);  // the status bar is the frame's bottom
        EXPECT_GE(window->PlotRect().Height(), 100);
        EXPECT_EQ(window->StatusText(StatusField::Mode), "Mode: none");
        if (saved == fits) {
            EXPECT_EQ(f.left, area.left + 20);
            EXPECT_EQ(f.top, area.top + 10);
            EXPECT_EQ(window->PlotRect(), (Rect{0, 0, 240, 150}));
        }
        window->close();
    }
}

// Qt's own geometry record keeps the size the window had when it closed;
// on a smaller or more strongly scaled screen that would run the status bar
// off the screen. The restored window is fitted to the screen's area.
TEST_F(MainWin, ARecordLargerThanTheScreenIsFittedToIt) {
    const Rect area = AvailableAreaOf(*window);
    ASSERT_GT(area.Width(), 400);
    window->move(area.left + 200, area.top + 100);
    window->SetPlotSize(area.Width() + 300, area.Height() + 200);
    uitest::ProcessEvents();
    ASSERT_TRUE(window->close());
    ASSERT_NE(store.values[MainWindow::kKeyGeometry].find_first_not_of("0123456789 -"), std::string::npos);
    Reopen();
    uitest::ProcessEvents();
    const Rect f = FrameRectOf(*window);
    EXPECT_GE(f.left, area.left);
    EXPECT_GE(f.top, area.top);
    EXPECT_LE(f.right, area.right);
    EXPECT_LE(f.bottom, area.bottom);  // the status bar is the frame's bottom
    EXPECT_GE(window->PlotRect().Height(), 100);
}

// Closing keeps where the window was and how large; the next start opens
// it there again, whatever the settings file held before.
TEST_F(MainWin, TheGeometryIsKeptBetweenRuns) {
    const Rect area = AvailableAreaOf(*window);
    ASSERT_GT(area.Width(), 400);
    window.reset();                                            // it keeps its own geometry as it goes
    store.values[MainWindow::kKeyGeometry] = "10 10 300 200";  // as earlier versions wrote it
    Reopen();
    EXPECT_EQ(window->PlotRect(), (Rect{0, 0, 300, 200}));
    window->move(area.left + 30, area.top + 40);
    window->SetPlotSize(360, 220);
    uitest::ProcessEvents();
    const Rect frame = FrameRectOf(*window);
    ASSERT_TRUE(window->close());
    ASSERT_NE(store.values[MainWindow::kKeyGeometry].find_first_not_of("0123456789 -"), std::string::npos);
    Reopen();
    uitest::ProcessEvents();
    EXPECT_EQ(FrameRectOf(*window), frame);
    EXPECT_EQ(window->PlotRect(), (Rect{0, 0, 360, 220}));
    // A record that is neither form is ignored: the default size.
    window.reset();
    store.values[MainWindow::kKeyGeometry] = "not a geometry";
    Reopen();
    EXPECT_EQ(window->PlotRect(), (Rect{0, 0, 640, 480}));
}

// Every dialog and child window opens below the main window's menu and tool
// bars and inside the screen's available area; the Fourier window opens
// beside the main window, right or left, where the screen has room.
TEST_F(MainWin, WindowsOpenBesideOrBelowTheMenuBarInsideTheScreen) {
    Enter("sin(t)");
    const Rect area = AvailableAreaOf(*window);
    ASSERT_GT(area.Width(), 0);
    auto inside = [&](const Rect& r) {
        return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
    };
    auto below_menu = [&](const QWidget& w) {
        const Rect f = FrameRectOf(w);
        const Rect m = FrameRectOf(*window);
        const bool overlaps_bars =
            f.left < m.right && f.right > m.left && f.top < TopOnScreen(*window->Plot()) && f.bottom > m.top;
        return !overlaps_bars;
    };
    window->move(area.left + 10, area.top + 10);
    uitest::ProcessEvents();
    const struct {
        Command command;
        const char* name;
    } commands[] = {{Command::DefineFunction, "keypad"},
                    {Command::Display, "display"},
                    {Command::ModeZero, "zero"},
                    {Command::TAxis, "range"},
                    {Command::Exercises, "exercises"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const auto before = uitest::ShownWindows();
        ASSERT_TRUE(Trigger(c.command));
        uitest::ProcessEvents();
        QWidget* opened = nullptr;
        for (QWidget* w : uitest::ShownWindows())
            if (std::find(before.begin(), before.end(), w) == before.end()) opened = w;
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(below_menu(*opened));
        EXPECT_TRUE(inside(FrameRectOf(*opened)));
        // Closed as a user closes it (a dialog's close box cancels it).
        opened->close();
        uitest::ProcessEvents();
    }

    // The Fourier window: a small main window at the left has it on its
    // right, at the right on its left, and one too wide for either keeps it
    // inside the area.
    struct Case {
        int x, w;
        int side;  // +1 right of the main window, -1 left of it, 0 either
    };
    const Case cases[] = {{0, 200, +1}, {area.Width() - 220, 200, -1}, {0, area.Width() - 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        window->SetPlotSize(c.w, 200);
        window->move(area.left + c.x, area.top);
        uitest::ProcessEvents();
        Settings s = window->DisplaySettings();
        s.fourier = true;
        window->ReSet(s);
        uitest::ProcessEvents();
        FourierWindow* ft = window->Fourier();
        ASSERT_NE(ft, nullptr);
        const Rect f = FrameRectOf(*ft);
        const Rect m = FrameRectOf(*window);
        EXPECT_TRUE(inside(f)) << f.left << " " << f.top << " " << f.right << " " << f.bottom << " main " << m.left
                               << " " << m.top << " " << m.right << " " << m.bottom << " area " << area.right << " "
                               << area.bottom;
        if (c.side > 0) {
            EXPECT_GE(f.left, m.right);
        }
        if (c.side < 0) {
            EXPECT_LE(f.right, m.left);
        }
        if (c.side != 0) {
            EXPECT_EQ(f.top, m.top);
        } else {
            // Fitting on neither side, it opens below the menu and tool bars.
            EXPECT_GE(f.top, TopOnScreen(*window->Plot()));
        }
        s.fourier = false;
        window->ReSet(s);
        uitest::ProcessEvents();
    }
}

}  // namespace
}  // namespace kurvelon
