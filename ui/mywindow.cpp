/*
 * Runs the plotting window: menu commands, the formula field and dialogs change the map in MyFmap,
 * the settings or the wave values, and the picture is drawn again from them. A typical change
 * records an undo snapshot, alters that state and ends in FuncChange, which brings the curves,
 * Fourier window, field, status bar and title into line. Undo and redo instead go through Restore,
 * which puts a whole snapshot back. Painting reads the same state through Scene, so a change shows
 * only after ReDraw. The Fourier window is optional, and its pointer and the fourier setting have
 * to be kept in step.
 */
#include "ui/mywindow.h"

#include <sstream>

#include "app/placement.h"
#include "app/project.h"
#include "app/resources.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "platform/services.h"
#include "platform/store.h"
#include "ui/dispdiag.h"
#include "ui/ftwind.h"
#include "ui/fundiag.h"
#include "ui/rangwind.h"
#include "ui/wavediag.h"

namespace kurvelon {

namespace {
// The length passed to GetItemText when the formula field is read.
constexpr int kFormulaChars = 256;

// Any value without a case of its own, MODE_NONE included, reads as no mode.
const char* ModeName(int mode) {
    switch (mode) {
    case MODE_DISPLAY: return "Mode: Display position";
    case MODE_ZERO: return "Mode: Zero find";
    case MODE_TANGENT: return "Mode: Tangents";
    default: return "Mode: none";
    }
}

// The names are in lower case because UpdateStatus puts them in the middle of its text, both after
// "Derivative: " and inside the "corrected from" note.
const char* DerivName(DerivativeMethod m) {
    switch (m) {
    case DerivativeMethod::Forward: return "forward difference";
    case DerivativeMethod::Central: return "central difference";
    default: return "exact";
    }
}

}  // namespace

// RebuildMenu ends in UpdateStatus, which reads the mode and the settings but not MyFmap, so it
// can run before the map is made. RestoreGeometry comes last: the 640 by 480 set just before it is
// what remains when no usable geometry is stored.
TMyWindow::TMyWindow(TWindow* parent, const std::string& title) : TWindow(parent, title) {
    RebuildMenu();
    AddToolBarEdit(IDC_FORMULA, "f(t) =", "");
    Bind(IDC_FORMULA, [this](int code) {
        // Only Return applies the text; other notifications from the field are ignored, so a
        // half-typed formula is never read.
        if (code == kReturnPressed) ApplyFormulaField();
    });
    AcceptDrops(true);
    MyFmap = std::make_unique<Fmap>(MakeDefaultFmap());
    ThePen = Pen{TheSettings.PenSize, PenColour};
    TheDerivPen = Pen{TheSettings.PenSize, DerivPenColour};
    TheIntegPen = Pen{TheSettings.PenSize, IntegPenColour};
    // The point pen has its own fixed width of 2 and does not follow PenSize.
    ThePointPen = Pen{2, PointPenColour};
    BindMenu();
    Resize(640, 480);
    UpdateStatus();
    RestoreGeometry();
}

// Reads the four numbers WMDestroy stores: the frame's left and top, then the client's width and
// height. A missing number, or a side under 100, drops the whole entry and the window keeps the
// size it has.
void TMyWindow::RestoreGeometry() {
    const auto saved = GetStore().Get(kKeyGeometry);
    if (!saved) return;
    std::istringstream in(*saved);
    long long x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || w < 100 || h < 100) return;
    // Takes a frame position and a client size. The later call gets its own copy of this lambda,
    // because by then RestoreGeometry has returned.
    auto fit = [this](long long left, long long top, long long width, long long height) {
        // The frame, menu, tool and status bars around the client, as far
        // as they are known.
        const Rect frame = FrameRect(), client = GetClientRect();
        // RestoredFrame answers with a whole frame, while Resize is given the client's size, so
        // the surroundings are taken off again. With a frame of 656 by 539 around a client of 640
        // by 480 they are 16 and 59, and a restored frame of 816 by 659 leads to Resize(800, 600).
        const int chromeW = frame.Width() - client.Width(), chromeH = frame.Height() - client.Height();
        const Rect r = RestoredFrame(left, top, width, height, chromeW, chromeH, AvailableScreenArea());
        if (r == frame) return;
        Resize(r.Width() - chromeW, r.Height() - chromeH);
        Move(r.left, r.top);
    };
    fit(x, y, w, h);
    // The window manager's border and title bar are known only once the
    // window is shown: fitted again then.
    PostCall([this, fit] {
        // The second fit starts from where the window is now, not from the stored numbers, so a
        // window already well placed ends at the comparison with its own frame and does not move.
        const Rect frame = FrameRect(), client = GetClientRect();
        fit(frame.left, frame.top, client.Width(), client.Height());
    });
}

// Position comes from the frame and size from the client, in the order RestoreGeometry reads them,
// for example "40 30 800 600". A client without width stores nothing, which leaves the previous
// entry in place.
void TMyWindow::WMDestroy() {
    const Rect f = FrameRect();
    const Rect c = GetClientRect();
    if (c.Width() > 0)
        GetStore().Set(kKeyGeometry, std::to_string(f.left) + " " + std::to_string(f.top) + " " +
                                         std::to_string(c.Width()) + " " + std::to_string(c.Height()));
}

// Builds the menu afresh from Menu2 and fills in the recent files. UpdateStatus has to follow
// SetMenu, since it sets the check marks of the mode items on the new menu.
void TMyWindow::RebuildMenu() {
    std::vector<MenuItem> menu = Menu2();
    const std::vector<std::string> files = RecentFiles();
    for (MenuItem& item : menu[0].children) {
        // The recent files submenu is recognised by its placeholder: exactly one child, with id 0.
        // With no files the placeholder stays; otherwise numbered entries replace it, the first
        // one "&1" and the file's title with id CM_RECENTFILE, the second "&2" with the id after
        // it.
        if (item.children.size() != 1 || item.children[0].id != 0) continue;
        if (files.empty()) break;
        item.children.clear();
        for (std::size_t i = 0; i < files.size(); ++i)
            item.children.push_back({"&" + std::to_string(i + 1) + " " + FileTitle(files[i]),
                                     CM_RECENTFILE + static_cast<int>(i), {}});
    }
    SetMenu(menu);
    UpdateStatus();
}

void TMyWindow::BindMenu() {
    // Turns a member function without arguments into the callback Bind expects, dropping the
    // notification code. The handler is captured by value because the callback outlives this call.
    auto bind = [this](int id, void (TMyWindow::*handler)()) {
        Bind(id, [this, handler](int) { (this->*handler)(); });
    };
    bind(CM_FILEOPEN, &TMyWindow::CMFileOpen);
    bind(CM_SAVEFUNCTION, &TMyWindow::CMSaveFunction);
    bind(CM_SAVEDERIVATIVE, &TMyWindow::CMSaveDerivative);
    bind(CM_SAVEINTEGRAL, &TMyWindow::CMSaveIntegral);
    bind(CM_SAVEZEROFIND, &TMyWindow::CMSaveZeroFind);
    bind(CM_EXPORTDRAWING, &TMyWindow::CMExportDrawing);
    bind(CM_PRINTDRAWING, &TMyWindow::CMPrintDrawing);
    bind(CM_HELP, &TMyWindow::CMHelp);
    bind(CM_EXERCISES, &TMyWindow::CMExercises);
    bind(CM_SETFUN, &TMyWindow::CMSetFun);
    bind(CM_SETSQUAREWAVE, &TMyWindow::CMSetSquareWave);
    bind(CM_SETTRIANGULARWAVE, &TMyWindow::CMSetTriangularWave);
    bind(CM_SETSAMPLEINT, &TMyWindow::CMSetSampleInt);
    bind(CM_SETAXET, &TMyWindow::CMSetAxeT);
    bind(CM_SETAXEY, &TMyWindow::CMSetAxeY);
    bind(CM_SETAXEF, &TMyWindow::CMSetAxeF);
    bind(CM_SETDISPLAY, &TMyWindow::CMSetDisplay);
    bind(CM_MODEDISPLAY, &TMyWindow::CMModeDisplay);
    bind(CM_MODEZERO, &TMyWindow::CMModeZero);
    bind(CM_MODETANGENT, &TMyWindow::CMModeTangent);
    bind(CM_MODECLEAR, &TMyWindow::CMModeClear);
    bind(CM_FILEQUIT, &TMyWindow::CMFileQuit);
    bind(CM_UNDO, &TMyWindow::CMUndo);
    bind(CM_REDO, &TMyWindow::CMRedo);
    bind(CM_VIEWRESET, &TMyWindow::CMViewReset);
    bind(CM_VIEWSAMPLE, &TMyWindow::CMViewSample);
    // Every possible slot is bound once, filled or not, so RebuildMenu can change the entries
    // without binding again. The index is captured by value, so each callback keeps its own slot.
    for (int i = 0; i < static_cast<int>(kRecentFiles); ++i)
        Bind(CM_RECENTFILE + i, [this, i](int) { OpenRecent(i); });
}

// ---- status bar and title ----

void TMyWindow::UpdateStatus() {
    // The status bar names the derivative method in use, which can differ from the chosen one.
    // With exact chosen and central in use it reads "Derivative: central difference (corrected
    // from exact for this function)".
    SetStatusField(1, ModeName(mode));
    std::string methods = std::string("Derivative: ") + DerivName(TheSettings.deriv_method);
    if (TheSettings.deriv_method != chosen_deriv_method_)
        methods += std::string(" (corrected from ") + DerivName(chosen_deriv_method_) + " for this function)";
    methods += TheSettings.integ_method == IntegralMethod::Simpson ? "   Integral: Simpson's rule"
                                                                   : "   Integral: trapezoidal rule";
    SetStatusField(2, methods);
    CheckMenuItem(CM_MODEDISPLAY, mode == MODE_DISPLAY);
    CheckMenuItem(CM_MODEZERO, mode == MODE_ZERO);
    CheckMenuItem(CM_MODETANGENT, mode == MODE_TANGENT);
}

// The file's title counts only while the map is user defined, so a title left from an earlier file
// does not name a typed function. With neither a titled file nor a function the result is empty,
// and UpdateTitle then shows the program's name alone.
std::string TMyWindow::DocumentName() const {
    if (MyFmap->user_defined && !file_title_.empty()) return file_title_;
    if (MyFmap->FunctionDefined()) return FunctionLabel(*MyFmap, TheWaveValues);
    return {};
}

void TMyWindow::UpdateTitle() {
    const std::string name = DocumentName();
    SetTitle(name.empty() ? "Kurvelon" : name + " - Kurvelon");
}

// ---- undo and redo ----

TMyWindow::Snapshot TMyWindow::Current() const { return Snapshot{*MyFmap, TheSettings, TheWaveValues}; }

// Copies the state as it is at this moment, so it has to be called before the change it is meant
// to undo.
void TMyWindow::RecordUndo() { history_.Record(Current()); }

// Puts a snapshot in place without recording another one; CMUndo and CMRedo have already handed
// the current state to history_. FuncChange is not used here, as it would correct the restored
// settings again.
void TMyWindow::Restore(const Snapshot& s) {
    ClearModeIfActive();
    *MyFmap = s.map;
    TheWaveValues = s.wave;
    // Kept so that the pens are made anew only when their size really differs.
    const Settings old = TheSettings;
    TheSettings = s.settings;
    chosen_deriv_method_ = TheSettings.deriv_method;
    if (TheSettings.PenSize != old.PenSize) SetPenSize(TheSettings.PenSize);
    FoundZero.reset();
    // The window follows the restored setting: closed when it is off, opened when it is on but
    // missing, and otherwise given new arrays. Opening needs no further step, because
    // OpenFourierWindow fills the window itself.
    if (!TheSettings.fourier) {
        CloseFourierWindow();
    } else if (!MyFTWindow) {
        OpenFourierWindow();
    } else if (MyFmap->npoints != 0) {
        if (!CalcFourierForForm(*MyFmap, TheSettings)) ShowMessage(msg::kFourierNoMemory);
        MyFTWindow->SetArrays(ArraysOf(*MyFmap, TheSettings));  // with the grid and the form
    }
    // The field shows the function it brings back, as after any new function.
    SetItemText(IDC_FORMULA, MyFmap->FuncName.value_or(std::string()));
    UpdateStatus();
    UpdateTitle();
    ReDraw();
}

// The current state is passed along so that the step can be reversed. An empty answer means there
// is no step to take, and nothing changes.
void TMyWindow::CMUndo() {
    if (auto s = history_.Undo(Current())) Restore(*s);
}

void TMyWindow::CMRedo() {
    if (auto s = history_.Redo(Current())) Restore(*s);
}

// ---- the formula field ----

void TMyWindow::ApplyFormulaField() {
    const std::string text = GetItemText(IDC_FORMULA, kFormulaChars);
    TypedFormula typed = LexFormula(text);
    if (!typed.ok) {
        // The reader names the typed character; the field selects it.
        const int at = typed.error_position;
        // error_position counts from 1 and the selection from 0: an error at position 5 selects
        // the one character at index 4. The selection is made again after the message, so the
        // character is marked when the user returns to the field.
        SelectItemText(IDC_FORMULA, at - 1, 1);
        SetFocus(IDC_FORMULA);
        ShowMessage(Message(typed.error, msg::kInvalidFunction.caption));
        SelectItemText(IDC_FORMULA, at - 1, 1);
        return;
    }
    // Reached only with a formula that was read without error, so a mistyped one leaves the mode,
    // the function and the undo history alone.
    ClearModeIfActive();
    SetList(std::move(typed.tokens), FuncText(typed.display));
    FuncChange();
}

// Any nonzero icon gives the warning sign; zero gives a plain box.
void TMyWindow::ShowMessage(const Message& m, int icon) {
    GetServices().MessageBox(this, m.text, m.caption, MsgButtons::OK,
                             icon ? MsgIcon::Warning : MsgIcon::None);
}

// ---- pens and drawing ----

void TMyWindow::SetPenSize(int NewSize) {
    // Only the three curve pens change; ThePointPen is left as the constructor made it.
    ThePen = Pen{NewSize, PenColour};
    TheDerivPen = Pen{NewSize, DerivPenColour};
    TheIntegPen = Pen{NewSize, IntegPenColour};
}

// Gathers what a drawing needs. The optional parts are null when absent and otherwise point into
// this window's own members, so a scene is for immediate use and must not be kept past a change to
// them.
GraphScene TMyWindow::Scene() const {
    return GraphScene{
        .map = *MyFmap,
        .settings = TheSettings,
        .wave = TheWaveValues,
        .points = Points,
        .mode = mode,
        .tangent = TangentPoint ? &*TangentPoint : nullptr,
        .tangentGradient = TangentGradient,
        .tangentLength = TangentLength,
        .pens = {.function = ThePen, .derivative = TheDerivPen, .integral = TheIntegPen, .point = ThePointPen},
        .view = view_.Active() ? &*view_.Range() : nullptr,
        .zero = FoundZero ? &*FoundZero : nullptr,
        .path = ZeroPath ? &*ZeroPath : nullptr};
}

// The namespace is spelled out because the member Draw hides the free function of the same name.
void TMyWindow::Draw(const Rect& myrect, DC& dc) { kurvelon::Draw(Scene(), myrect, dc); }

void TMyWindow::Paint(DC& dc, const Rect& client) {
    // A missing entry counts as "1", so the exercise appears until the user has turned it off.
    // When it is off, this same paint goes on to draw the picture.
    if (first_time == 1 && GetStore().Get(kKeyShowExercise).value_or("1") == "0") {
        first_time = 0;
        PostCall([this] { SetFocus(IDC_FORMULA); });
    }
    if (first_time == 1) {
        // The exercise comes before anything is drawn. A modal box cannot run
        // inside a paint, so this paint leaves the background and the box
        // follows at once from the event loop; the picture comes after it.
        if (!exercise_pending_) {
            // More paints can arrive before the posted call runs or while its box is open. The
            // flag keeps them from posting a second box, and first_time stays 1 until the box
            // closes, so they too leave the background.
            exercise_pending_ = true;
            MyProblem = ProblemIndexFromRandom(RandomProblemNumber());
            PostCall([this] {
                PopUpProblem();
                first_time = 0;
                exercise_pending_ = false;
                SetFocus(IDC_FORMULA);
                ReDraw();
            });
        }
        return;
    }
    // Only the screen keeps column summaries; printing and export draw
    // afresh.
    if (!view_only_paint_) columns_.Forget();
    GraphScene scene = Scene();
    scene.columns = &columns_;
    kurvelon::Draw(scene, client, dc);
}

// The box takes show as the state of its check box and changes it to what the user leaves there;
// the stored value decides at the next start whether Paint asks for an exercise.
void TMyWindow::PopUpProblem() {
    const Exercise& e = Exercises()[MyProblem];
    bool show = GetStore().Get(kKeyShowExercise).value_or("1") != "0";
    GetServices().MessageBoxWithCheck(this, e.text, e.title, kShowExerciseLabel, show);
    GetStore().Set(kKeyShowExercise, show ? "1" : "0");
}

// True lets the window close. Unsaved work asks first, and any answer other than save or discard
// keeps the window open.
bool TMyWindow::CanClose() {
    if (!IsDirty) return true;
    switch (GetServices().MessageBox(this, msg::kDirtyOnClose.text, msg::kDirtyOnClose.caption,
                                     MsgButtons::SaveDiscardCancel, MsgIcon::Question)) {
    case IDDISCARD: return true;
    case IDSAVE:
        // As File > Save > Function...; only a file written lets the window
        // go (a cancelled or failed save leaves the work unsaved).
        SaveSomething(CM_SAVEFUNCTION);
        return !IsDirty;
    default: return false;
    }
}

// ---- function and setup commands ----

void TMyWindow::CMSetFun() {
    ClearModeIfActive();
    AFunDialog = MakeChild<TFunDialog>(static_cast<FunctionOwner*>(this));
    ForgetWhenDestroyed(AFunDialog);
    AFunDialog->Show();
    AFunDialog->SetParentType(1, MyFmap->ButtonList, MyFmap->FuncName);
}

// Replaces only the function itself. The caller follows with FuncChange, as ApplyFormulaField
// does, or the curves and the title would still belong to the old one.
void TMyWindow::SetList(TokenList list, FuncText fnname) {
    RecordUndo();
    IsDirty = 1;
    MyFmap->SetList(std::move(list), std::move(fnname));
}

void TMyWindow::FuncChange() {
    // A correction made for an earlier function does not outlive it.
    TheSettings.deriv_method = chosen_deriv_method_;
    FoundZero.reset();
    // Has to come before ComputeCurves and the Fourier step, which work from the settings
    // corrected here. When it returns true the Fourier window is closed and MyFTWindow is null, so
    // the block below is skipped.
    if (CorrectSettingsForFunction(*MyFmap, TheSettings)) CloseFourierWindow();
    KeepInitialTInsideSamples(TheSettings, *MyFmap);
    if (MyFmap->npoints != 0 && MyFTWindow) {
        if (!CalcFourierForForm(*MyFmap, TheSettings)) ShowMessage(msg::kFourierNoMemory);
        MyFTWindow->SetArrays(ArraysOf(*MyFmap, TheSettings));
    }
    ComputeCurves(*MyFmap, TheSettings);
    SetItemText(IDC_FORMULA, MyFmap->FuncName.value_or(std::string()));
    UpdateStatus();
    UpdateTitle();
    ReDraw();
}

void TMyWindow::FuncType(bool& irregular, bool& undefined, bool& user_defined) {
    irregular = MyFmap->irregular;
    undefined = MyFmap->undefined;
    user_defined = MyFmap->user_defined;
}

void TMyWindow::OpenWave(long type) {
    ClearModeIfActive();
    auto* dialog = MakeChild<TWaveDialog>(static_cast<MainWindowHub*>(this));
    dialog->Show();
    // The dialog gets a copy with the requested type filled in; TheWaveValues itself changes only
    // in ReSetWave, so leaving the dialog without applying it alters nothing.
    WaveValues copy = TheWaveValues;
    copy.type = type;
    dialog->SetWaveValues(copy);
}

void TMyWindow::CMSetSquareWave() { OpenWave(WAVE_SQUARE); }
void TMyWindow::CMSetTriangularWave() { OpenWave(WAVE_TRIANGULAR); }

void TMyWindow::ReSetWave(WaveValues new_wave) {
    RecordUndo();
    IsDirty = 1;
    TheWaveValues = new_wave;
    MyFmap->SetWave(TheWaveValues);
    FuncChange();
}

void TMyWindow::CMSetSampleInt() {
    if (MyFmap->user_defined) {
        ShowMessage(msg::kSampleIntUserDefined);
        return;
    }
    // Four significant digits lose precision: 0.0123456 is shown as 0.01235, padded to nine
    // characters. The text is kept so that an untouched field can be told from a typed value.
    const std::string shown = cformat("%9.4g", MyFmap->t_inc);
    std::string text = shown;
    if (!GetServices().InputBox(this, msg::kSampleIntCaption, msg::kSampleIntPrompt, text, 30)) return;
    // Left as shown, the interval is the stored one, not its rounding.
    const std::optional<double> typed = FieldValue(text, shown, MyFmap->t_inc);
    if (!typed) {
        ShowMessage(msg::kIntervalNotNumber);
        return;
    }
    const double new_interval = *typed;
    if (auto refusal = IntervalRefusal(*MyFmap, new_interval)) {
        ShowMessage(*refusal);
        return;
    }
    if (!MyFmap->FunctionDefined()) {
        ShowMessage(msg::kNoFunction);
        return;
    }
    // All refusals lie above this line, so a rejected interval neither ends the mode nor adds an
    // undo step. CalcFunc then samples with the new interval before FuncChange derives the rest
    // from the samples.
    ClearModeIfActive();
    RecordUndo();
    MyFmap->t_inc = new_interval;
    MyFmap->CalcFunc();
    FuncChange();
}

int TMyWindow::CheckNewInterval(double t_interval) { return kurvelon::CheckNewInterval(*MyFmap, t_interval); }

// The callers set axis_range_type first, to say which axis the window is for.
void TMyWindow::OpenRangeWindow() {
    auto* w = MakeChild<TRangWindow>(static_cast<MainWindowHub*>(this));
    // Below the menu and tool bars, inside the screen.
    const Rect f = w->FrameRect();
    // With the frame's left edge at 100 and the client's top at 160, the window goes to 120, 170,
    // unless KeepInside has to shift it.
    const int left = FrameRect().left + 20, top = ClientTopOnScreen() + 10;
    const Rect at = KeepInside({left, top, left + f.Width(), top + f.Height()}, AvailableScreenArea());
    w->Move(at.left, at.top);
    w->Show();
}

void TMyWindow::CMSetAxeT() {
    axis_range_type = AXIS_T;
    if (MyFmap->user_defined) {
        ShowMessage(msg::kAxeTUserDefined);
        return;
    }
    // No function is needed here, unlike for the other two axes: SetNewRange stores the t limits
    // even when none is defined.
    OpenRangeWindow();
}

void TMyWindow::CMSetAxeY() { OpenValueRangeWindow(AXIS_Y, msg::kAxeYNoFunction); }

void TMyWindow::CMSetAxeF() { OpenValueRangeWindow(AXIS_F, msg::kAxeFNoFunction); }

// The y and amplitude axes have nothing to show without a function.
void TMyWindow::OpenValueRangeWindow(int range_type, const Message& no_function) {
    if (!MyFmap->FunctionDefined()) {
        ShowMessage(no_function);
        return;
    }
    axis_range_type = range_type;
    OpenRangeWindow();
}

int TMyWindow::CheckNewRange(double min_val, double max_val, int range_type) {
    return kurvelon::CheckNewRange(*MyFmap, min_val, max_val, range_type);
}

// Takes the limits as they come; testing them is the separate job of CheckNewRange. Changes of the
// t and y axes can be undone, while a change of the amplitude axis records nothing and leaves the
// zoom alone.
void TMyWindow::SetNewRange(double min_val, double max_val, int range_type) {
    if (range_type == AXIS_T || range_type == AXIS_Y) {
        RecordUndo();
        view_.Reset();  // new limits are what the picture shows
    }
    switch (range_type) {
    case AXIS_T:
        // A range window opened before a point file was loaded must not
        // resample the loaded points (they would become zeros).
        if (MyFmap->user_defined) {
            ShowMessage(msg::kAxeTUserDefined);
            break;
        }
        MyFmap->min_t = min_val;
        MyFmap->max_t = max_val;
        // Done here as well as in FuncChange, because without a function FuncChange does not run
        // and the initial t could lie outside the new limits.
        KeepInitialTInside(TheSettings, min_val, max_val, MyFmap->t_inc);
        if (MyFmap->FunctionDefined()) {
            MyFmap->CalcFunc();
            FuncChange();
        } else {
            ShowMessage(msg::kNoFunction);
        }
        break;
    case AXIS_Y:
    case AXIS_F: {
        // The members of AxisLimits refer to the map's own limits, so assigning through this const
        // object changes MyFmap.
        const AxisLimits limits = LimitsOf(*MyFmap, range_type);
        limits.min = min_val;
        limits.max = max_val;
        if (range_type == AXIS_Y)
            ReDraw();
        else if (MyFTWindow)
            MyFTWindow->SetNewRange(min_val, max_val, AXIS_F);
        break;
    }
    default:
        break;
    }
}

void TMyWindow::CMSetDisplay() {
    if (MyFmap->npoints <= 0) {
        ShowMessage(msg::kDisplayNoFunction);
        return;
    }
    auto* dialog = MakeChild<TDispDialog>(static_cast<MainWindowHub*>(this));
    dialog->Show();
    dialog->SetSettings(TheSettings);
}

int TMyWindow::ValidStartT(double test_val, double& t_min, double& t_max) {
    return kurvelon::ValidStartT(*MyFmap, test_val, t_min, t_max);
}

void TMyWindow::ShowBeside(TWindow& w) {
    // Placed once shown: only then has its frame its final size.
    w.Show();
    const Rect f = w.FrameRect();
    const Rect area = AvailableScreenArea();
    // Without a known screen area there is nothing to fit into, and the window stays where it was
    // shown.
    if (area.Width() <= 0) return;
    const Rect at = PlaceBeside(FrameRect(), f.Width(), f.Height(), area, ClientTopOnScreen());
    w.Move(at.left, at.top);
}

// Without samples the window opens empty, and FuncChange fills it once there are some.
void TMyWindow::OpenFourierWindow() {
    MyFTWindow = MakeChild<TFTWindow>(static_cast<MainWindowHub*>(this));
    ShowBeside(*MyFTWindow);
    if (MyFmap->npoints != 0) {
        if (!CalcFourierForForm(*MyFmap, TheSettings)) ShowMessage(msg::kFourierNoMemory);
        MyFTWindow->SetArrays(ArraysOf(*MyFmap, TheSettings));
    }
}

void TMyWindow::CloseFourierWindow() {
    if (!MyFTWindow) return;
    TFTWindow* window = MyFTWindow;
    // Cleared before Destroy, so that code running during the destruction already finds no window
    // here.
    MyFTWindow = nullptr;
    window->Destroy();
}

// The old settings are kept to compare with, so that pens, axis fit and the Fourier window are
// touched only where the new settings differ.
void TMyWindow::ReSet(Settings new_settings) {
    RecordUndo();
    const Settings old = TheSettings;
    TheSettings = new_settings;
    // A method set here is the user's own choice, and FuncChange returns to it for each new
    // function.
    chosen_deriv_method_ = TheSettings.deriv_method;
    if (TheSettings.PenSize != old.PenSize) SetPenSize(TheSettings.PenSize);
    ComputeChangedCurves(*MyFmap, old, TheSettings);
    // The picture shows the fitted axis, not a zoom made for other curves.
    if (ShownCurvesChanged(old, TheSettings) && FitYAxisToShownCurves(*MyFmap, TheSettings)) view_.Reset();
    if (TheSettings.fourier && !MyFTWindow) {
        OpenFourierWindow();
    } else if (TheSettings.fourier) {
        const bool type_changed = TheSettings.fourier_type != old.fourier_type;
        if (TheSettings.grid != old.grid || type_changed)
            MyFTWindow->SetGridAndType(TheSettings.grid, TheSettings.fourier_type);
        // The amplitude axis is widened only on the change to amplitude and phase, not each time
        // the settings are applied, so limits set later by hand are kept.
        if (type_changed && TheSettings.fourier_type == FourierForm::AmplitudePhase && WidenFAxisForPhase(*MyFmap))
            MyFTWindow->SetNewRange(MyFmap->min_amp, MyFmap->max_amp, AXIS_F);
    } else {
        CloseFourierWindow();
    }
    UpdateStatus();
    if (mode != MODE_NONE)
        CMModeClear();
    else
        ReDraw();
}

// The counterpart of CloseFourierWindow for a window that is closing by itself: it drops the
// setting and the pointer but destroys nothing. With the setting already off it does nothing.
void TMyWindow::FTClose() {
    if (TheSettings.fourier) {
        TheSettings.fourier = false;
        MyFTWindow = nullptr;
    }
}

}  // namespace kurvelon
