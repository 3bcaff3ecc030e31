#include "ui/mywindow.h"

#include "app/convergencereport.h"
#include "app/placement.h"
#include "app/pointfile.h"
#include "app/project.h"
#include "app/resources.h"
#include "app/safesave.h"
#include "ui/cobweb.h"
#include "ui/dispdiag.h"
#include "ui/exercisewind.h"
#include "ui/ftwind.h"
#include "ui/rangwind.h"
#include "ui/wavediag.h"
#include "ui/zerodiag.h"
#include "expr/cformat.h"
#include "ui/fundiag.h"
#include "platform/export.h"
#include "platform/services.h"
#include "platform/store.h"
#include "expr/formula.h"

#include <cmath>
#include <sstream>

namespace kurvelon {

namespace {
constexpr const char* kHelpContents = "qrc:/help/index.html";
constexpr const char* kPointPattern = "*.PTS";
constexpr std::size_t kRecentCount = 6;
constexpr int kFormulaChars = 256;

const char* ModeName(int mode) {
    switch (mode) {
    case MODE_DISPLAY: return "Mode: Display position";
    case MODE_ZERO: return "Mode: Zero find";
    case MODE_TANGENT: return "Mode: Tangents";
    default: return "Mode: none";
    }
}

const char* DerivName(DerivativeMethod m) {
    switch (m) {
    case DerivativeMethod::Forward: return "forward difference";
    case DerivativeMethod::Central: return "central difference";
    default: return "exact";
    }
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

TMyWindow::TMyWindow(TWindow* parent, const std::string& title) : TWindow(parent, title) {
    RebuildMenu();
    AddToolBarEdit(IDC_FORMULA, "f(t) =", "");
    Bind(IDC_FORMULA, [this](int code) {
        if (code == kReturnPressed) ApplyFormulaField();
    });
    AcceptDrops(true);
    MyFmap = std::make_unique<Fmap>(MakeDefaultFmap());
    ThePen = Pen{TheSettings.PenSize, PenColour};
    TheDerivPen = Pen{TheSettings.PenSize, DerivPenColour};
    TheIntegPen = Pen{TheSettings.PenSize, IntegPenColour};
    ThePointPen = Pen{2, PointPenColour};
    BindMenu();
    Resize(640, 480);
    UpdateStatus();
    RestoreGeometry();
}

void TMyWindow::RestoreGeometry() {
    const auto saved = GetStore().Get(kKeyGeometry);
    if (!saved) return;
    std::istringstream in(*saved);
    int x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || w < 100 || h < 100) return;
    const Rect area = AvailableScreenArea();
    const Rect r = area.Width() > 0 ? KeepInside({x, y, x + w, y + h}, area) : Rect{x, y, x + w, y + h};
    Resize(r.Width(), r.Height());
    Move(r.left, r.top);
}

void TMyWindow::WMDestroy() {
    const Rect f = FrameRect();
    const Rect c = GetClientRect();
    if (c.Width() > 0)
        GetStore().Set(kKeyGeometry, std::to_string(f.left) + " " + std::to_string(f.top) + " " +
                                         std::to_string(c.Width()) + " " + std::to_string(c.Height()));
}

std::vector<std::string> TMyWindow::RecentFiles() const {
    std::vector<std::string> files;
    std::istringstream in(GetStore().Get(kKeyRecent).value_or(""));
    for (std::string line; std::getline(in, line) && files.size() < kRecentCount;)
        if (!line.empty()) files.push_back(line);
    return files;
}

void TMyWindow::AddRecent(const std::string& path) {
    std::vector<std::string> files = RecentFiles();
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > kRecentCount) files.resize(kRecentCount);
    std::string joined;
    for (const std::string& f : files) joined += f + "\n";
    GetStore().Set(kKeyRecent, joined);
    RebuildMenu();
}

void TMyWindow::RebuildMenu() {
    std::vector<MenuItem> menu = Menu2();
    const std::vector<std::string> files = RecentFiles();
    for (MenuItem& item : menu[0].children) {
        if (item.children.size() != 1 || item.children[0].id != 0) continue;
        if (files.empty()) break;
        item.children.clear();
        for (std::size_t i = 0; i < files.size(); ++i)
            item.children.push_back({"&" + std::to_string(i + 1) + " " + BaseName(files[i]),
                                     CM_RECENTFILE + static_cast<int>(i), {}});
    }
    SetMenu(menu);
    UpdateStatus();
}

void TMyWindow::OpenRecent(int index) {
    const std::vector<std::string> files = RecentFiles();
    if (index < 0 || index >= static_cast<int>(files.size())) return;
    ClearModeIfActive();
    FileName = files[static_cast<std::size_t>(index)];
    OpenFile();
}

TMyWindow::~TMyWindow() {
    // The dialogs and the Fourier window call back into this window when they
    // go, so they go first, while everything they may touch still exists.
    MyFTWindow = nullptr;
    AFunDialog = nullptr;
    MyCobwebWindow = nullptr;
    MyExerciseWindow = nullptr;
    for (TWindow* child : Children()) child->Destroy();
    MyFmap.reset();
    GetServices().HelpQuit();
}

void TMyWindow::BindMenu() {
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
    for (int i = 0; i < static_cast<int>(kRecentCount); ++i)
        Bind(CM_RECENTFILE + i, [this, i](int) { OpenRecent(i); });
}

// ---- status bar and title ----

void TMyWindow::UpdateStatus() {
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

void TMyWindow::UpdateTitle() {
    std::string name;
    if (MyFmap->user_defined && !file_title_.empty())
        name = file_title_;
    else if (MyFmap->FunctionDefined())
        name = FunctionLabel(*MyFmap, TheWaveValues);
    SetTitle(name.empty() ? "Kurvelon" : name + " - Kurvelon");
}

// ---- undo and redo ----

TMyWindow::Snapshot TMyWindow::Current() const { return Snapshot{*MyFmap, TheSettings, TheWaveValues}; }

void TMyWindow::RecordUndo() { history_.Record(Current()); }

void TMyWindow::Restore(const Snapshot& s) {
    ClearModeIfActive();
    *MyFmap = s.map;
    TheWaveValues = s.wave;
    const Settings old = TheSettings;
    TheSettings = s.settings;
    chosen_deriv_method_ = TheSettings.deriv_method;
    if (TheSettings.PenSize != old.PenSize) SetPenSize(TheSettings.PenSize);
    FoundZero.reset();
    if (!TheSettings.fourier) {
        CloseFourierWindow();
    } else if (!MyFTWindow) {
        OpenFourierWindow();
    } else if (MyFmap->npoints != 0) {
        if (!MyFmap->CalcFourier()) ShowMessage(msg::kFourierNoMemory);
        MyFTWindow->SetGridAndType(TheSettings.grid, TheSettings.fourier_type);
        MyFTWindow->SetArrays(ArraysOf(*MyFmap, TheSettings));
    }
    UpdateStatus();
    UpdateTitle();
    ReDraw();
}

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
    std::optional<FormulaFault> fault;
    if (!typed.ok)
        fault = FormulaFault{typed.error, typed.error_position};
    else
        fault = FindFormulaFault(typed.tokens, typed.display);
    if (fault) {
        // The display text drops the blanks between keys; the field shows
        // what was typed, so a key's position is found in the typed text.
        int at = fault->position;
        if (typed.ok) {
            int seen = 0;
            at = static_cast<int>(text.size()) + 1;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == ' ') continue;
                if (++seen == fault->position) {
                    at = static_cast<int>(i) + 1;
                    break;
                }
            }
        }
        SelectItemText(IDC_FORMULA, at - 1, 1);
        SetFocus(IDC_FORMULA);
        GetServices().MessageBox(this, std::string(msg::kInvalidFunction.text) + "\n" + fault->reason,
                                 msg::kInvalidFunction.caption, MsgButtons::OK, MsgIcon::None);
        SelectItemText(IDC_FORMULA, at - 1, 1);
        return;
    }
    ClearModeIfActive();
    SetList(std::move(typed.tokens), FuncText(typed.display));
    FuncChange();
}

// ---- the view ----

PlotGeometry TMyWindow::Geometry() const {
    return GetScaleAndLimits(GetClientRect(), *MyFmap, view_.Active() ? &*view_.Range() : nullptr);
}

void TMyWindow::CMViewReset() {
    view_.Reset();
    ReDraw();
}

void TMyWindow::CMViewSample() {
    if (MyFmap->user_defined) {
        ShowMessage(msg::kAxeTUserDefined);
        return;
    }
    if (!MyFmap->FunctionDefined()) {
        ShowMessage(msg::kNoFunction);
        return;
    }
    const PlotGeometry g = Geometry();
    if (!CheckNewRange(g.min_t, g.max_t, AXIS_T)) {
        ShowMessage(msg::kTooManyOrFewPoints);
        return;
    }
    SetNewRange(g.min_t, g.max_t, AXIS_T);
}

void TMyWindow::WMMouseWheel(int x, int y, int steps, unsigned modifiers) {
    if (!MyFmap->FunctionDefined() || MyFmap->npoints <= 0) return;
    const PlotGeometry g = Geometry();
    double t = 0, v = 0;
    PixelToValues(g, x, y, t, v);
    // Shift zooms t only, Ctrl y only, neither both.
    const bool zoom_t = !(modifiers & kControl) || (modifiers & kShift);
    const bool zoom_y = !(modifiers & kShift) || (modifiers & kControl);
    view_.ZoomAbout({g.min_t, g.max_t, g.min_y, g.max_y}, t, v, steps, zoom_t, zoom_y);
    ReDraw();
}

void TMyWindow::WMLButtonUp(int, int) { dragging_ = false; }

void TMyWindow::WMMouseMove(int x, int y) {
    if (dragging_) {
        const PlotGeometry& g = drag_geometry_;
        view_.PanFrom(drag_from_, -(x - drag_x_) / g.t_scale, (y - drag_y_) / g.y_scale);
        ReDraw();
    }
    if (!MyFmap->FunctionDefined() || MyFmap->npoints <= 0) {
        SetStatusField(0, "");
        return;
    }
    const PlotGeometry g = Geometry();
    if (!InsidePlot(g, x, y)) {
        SetStatusField(0, "");
        return;
    }
    double t = 0, v = 0;
    PixelToValues(g, x, y, t, v);
    SetStatusField(0, cformat_dd("t = %.4g   y = %.4g", t, v));
}

void TMyWindow::WMMouseLeave() { SetStatusField(0, ""); }

void TMyWindow::WMDropFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    ClearModeIfActive();
    FileName = paths.front();
    OpenFile();
}

void TMyWindow::ShowMessage(const Message& m, int icon) {
    GetServices().MessageBox(this, m.text, m.caption, MsgButtons::OK,
                             icon ? MsgIcon::Warning : MsgIcon::None);
}

// ---- pens and drawing ----

void TMyWindow::SetPenSize(int NewSize) {
    ThePen = Pen{NewSize, PenColour};
    TheDerivPen = Pen{NewSize, DerivPenColour};
    TheIntegPen = Pen{NewSize, IntegPenColour};
}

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

void TMyWindow::Draw(const Rect& myrect, DC& dc) { kurvelon::Draw(Scene(), myrect, dc); }

void TMyWindow::Paint(DC& dc, const Rect& client) {
    if (first_time == 1 && GetStore().Get(kKeyShowExercise).value_or("1") == "0") {
        first_time = 0;
        PostCall([this] { SetFocus(IDC_FORMULA); });
    }
    if (first_time == 1) {
        // The exercise comes before anything is drawn. A modal box cannot run
        // inside a paint, so this paint leaves the background and the box
        // follows at once from the event loop; the picture comes after it.
        if (!exercise_pending_) {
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
    Draw(client, dc);
}

void TMyWindow::PopUpProblem() {
    const Exercise& e = Exercises()[MyProblem];
    bool show = GetStore().Get(kKeyShowExercise).value_or("1") != "0";
    GetServices().MessageBoxWithCheck(this, e.text, e.title, kShowExerciseLabel, show);
    GetStore().Set(kKeyShowExercise, show ? "1" : "0");
}

bool TMyWindow::CanClose() {
    if (!IsDirty) return true;
    return GetServices().MessageBox(this, msg::kDirtyOnClose.text, msg::kDirtyOnClose.caption, MsgButtons::YesNo,
                                    MsgIcon::Question) == IDNO;
}

// ---- modes ----

void TMyWindow::CMModeClear() {
    mode = MODE_NONE;
    Points.flush();
    ForgetZeroPath();
    UpdateStatus();
    ReDraw();
}

void TMyWindow::ClearModeIfActive() {
    if (mode != MODE_NONE) CMModeClear();
}

void TMyWindow::CMModeDisplay() {
    ClearModeIfActive();
    mode = MODE_DISPLAY;
    UpdateStatus();
}

void TMyWindow::CMModeTangent() {
    ClearModeIfActive();
    mode = MODE_TANGENT;
    UpdateStatus();
    ReDraw();
}

void TMyWindow::WMLButtonDown(int x, int y) {
    const PlotGeometry g = Geometry();
    if (mode == MODE_NONE) {
        // Dragging in no mode pans the view.
        if (!MyFmap->FunctionDefined() || MyFmap->npoints <= 0) return;
        dragging_ = true;
        drag_x_ = x;
        drag_y_ = y;
        drag_from_ = {g.min_t, g.max_t, g.min_y, g.max_y};
        drag_geometry_ = g;
        return;
    }
    double tval = 0, yval = 0;
    PixelToValues(g, x, y, tval, yval);
    if (mode == MODE_ZERO) {
        HandZeroClick(tval);
        return;
    }
    TPoint p(tval, yval);
    double gradient = 0;
    // The nearest shown curve takes the click, so a click on the derivative
    // is not taken by f where the two run close together.
    std::vector<Curve> shown;
    if (TheSettings.function) shown.push_back(Curve::Function);
    if (TheSettings.derivative) shown.push_back(Curve::Derivative);
    if (TheSettings.integral) shown.push_back(Curve::Integral);
    if (!MyFmap->NearestCurve(p, shown, TheSettings.deriv_method, gradient)) return;
    if (mode == MODE_DISPLAY) {
        Points.add(p);
    } else {
        TangentPoint = p;
        TangentGradient = gradient;
    }
    // The picture is repainted whole: the new mark or tangent is drawn exactly
    // as the drawing routine draws every mark.
    ReDraw();
}

void TMyWindow::HandZeroClick(double tval) {
    const ZSettings& z = TheZeroSettings;
    // A long search shows its progress and can be cancelled.
    std::unique_ptr<ProgressMonitor> monitor;
    const ZeroProgress progress = [&](int iteration) {
        if (!monitor) monitor = GetServices().BeginProgress(this, msg::kZeroProgressCaption, msg::kZeroProgressLabel);
        return monitor->Update(static_cast<double>(iteration) / z.niter);
    };
    ZeroResult result;
    if (z.method == ZeroMethod::Newton) {
        result = MyFmap->Newton(tval, z.accuracy, z.niter, progress);
    } else if (z.method == ZeroMethod::Bisection) {
        if (!FirstPoint) {
            FirstPoint = TPoint(tval, MyFmap->Findy(tval));
            return;
        }
        const double y2 = MyFmap->Findy(tval);
        const TPoint first = *FirstPoint;
        FirstPoint.reset();
        if (!OppositeSigns(first.Y, y2)) {
            ShowMessage(msg::kBisectionSigns);
            return;
        }
        result = MyFmap->Bisection(first.X, tval, z.accuracy, z.niter, progress);
    } else {
        result = MyFmap->FixPoint(tval, z.FixButtonList, z.accuracy, z.niter, progress);
    }
    monitor.reset();
    if (result.error == ZeroError::Cancelled)
        return;
    KeepZeroPath(result);
    Message m = ZeroResultMessage(ZeroMethodName(z.method, z.FixFuncName), result);
    if (result.zero) {
        IsDirty = 1;
        FoundZero = *result.zero;
        const PlotGeometry g = Geometry();
        const TPoint& p = *result.zero;
        if (p.X < g.min_t || p.X > g.max_t || p.Y < g.min_y || p.Y > g.max_y)
            m.text += std::string("\n") + msg::kZeroOutsideView;
        ReDraw();
    }
    ShowMessage(m);
}

void TMyWindow::KeepZeroPath(const ZeroResult& result) {
    ZeroPath = MakeIterationPath(TheZeroSettings.method, MyFmap->ZeroSequence, TheZeroSettings,
                                 result.zero.has_value());
    SetStatusField(kIterateField, "");
    if (ZeroPath->method == ZeroMethod::FixPoint) {
        if (!MyCobwebWindow) {
            MyCobwebWindow = MakeChild<TCobwebWindow>(&MyCobwebWindow);
            ShowBeside(*MyCobwebWindow);
        }
        MyCobwebWindow->SetPath(&*ZeroPath);
    } else if (MyCobwebWindow) {
        MyCobwebWindow->Destroy();
    }
    ReDraw();
}

void TMyWindow::ForgetZeroPath() {
    if (MyCobwebWindow) MyCobwebWindow->Destroy();  // clears MyCobwebWindow
    if (ZeroPath) SetStatusField(kIterateField, "");
    ZeroPath.reset();
}

// Left and Right step through the iterates of the drawn path, Home and End
// go to the first and the last; the status bar shows k, t and f(t).
bool TMyWindow::WMKeyDown(Key key, unsigned) {
    if (mode != MODE_ZERO || !ZeroPath || ZeroPath->points.empty()) return false;
    const int last = static_cast<int>(ZeroPath->points.size()) - 1;
    int& k = ZeroPath->current;
    switch (key) {
    case Key::Right: k = k < 0 ? 0 : std::min(k + 1, last); break;
    case Key::Left: k = k < 0 ? last : std::max(k - 1, 0); break;
    case Key::Home: k = 0; break;
    case Key::End: k = last; break;
    default: return false;
    }
    SetStatusField(kIterateField, IterateReadout(*ZeroPath, k));
    ReDraw();
    if (MyCobwebWindow) MyCobwebWindow->ReDraw();
    return true;
}

void TMyWindow::WMRButtonDown(int, int) {
    if (mode == MODE_ZERO) {
        std::string report = ConvergenceReport(MyFmap->ZeroSequence, TheZeroSettings.accuracy,
                                               ZeroPath && ZeroPath->converged);
        if (!report.empty())
            GetServices().MessageBox(this, report, msg::kReportCaption, MsgButtons::OK, MsgIcon::None, true);
    } else if (mode == MODE_TANGENT && TangentPoint) {
        GetServices().MessageBox(this, TangentReport(TangentPoint->X, TangentPoint->Y, TangentGradient),
                                 msg::kTangentCaption, MsgButtons::OK, MsgIcon::None, true);
    }
}

// ---- function and setup commands ----

void TMyWindow::CMSetFun() {
    ClearModeIfActive();
    AFunDialog = MakeChild<TFunDialog>(static_cast<FunctionOwner*>(this));
    AFunDialog->Show();
    AFunDialog->SetParentType(1, MyFmap->ButtonList, MyFmap->FuncName);
}

void TMyWindow::SetList(TokenList list, FuncText fnname) {
    RecordUndo();
    IsDirty = 1;
    MyFmap->SetList(std::move(list), std::move(fnname));
}

void TMyWindow::FuncChange() {
    // A correction made for an earlier function does not outlive it.
    TheSettings.deriv_method = chosen_deriv_method_;
    FoundZero.reset();
    if (CorrectSettingsForFunction(*MyFmap, TheSettings)) CloseFourierWindow();
    KeepInitialTInsideSamples(TheSettings, *MyFmap);
    if (MyFmap->npoints != 0 && MyFTWindow) {
        if (!MyFmap->CalcFourier()) ShowMessage(msg::kFourierNoMemory);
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
    std::string text = cformat("%9.4g", MyFmap->t_inc);
    if (!GetServices().InputBox(this, msg::kSampleIntCaption, msg::kSampleIntPrompt, text, 30)) return;
    const double new_interval = ReadFieldNumber(text);
    if (!CheckNewInterval(new_interval)) {
        ShowMessage(msg::kIntervalTooSmall);
        return;
    }
    if (!MyFmap->FunctionDefined()) {
        ShowMessage(msg::kNoFunction);
        return;
    }
    ClearModeIfActive();
    RecordUndo();
    MyFmap->t_inc = new_interval;
    MyFmap->CalcFunc();
    FuncChange();
}

int TMyWindow::CheckNewInterval(double t_interval) { return kurvelon::CheckNewInterval(*MyFmap, t_interval); }

void TMyWindow::OpenRangeWindow() {
    auto* w = MakeChild<TRangWindow>(static_cast<MainWindowHub*>(this));
    // Below the menu and tool bars, inside the screen.
    const Rect f = w->FrameRect();
    const Rect area = AvailableScreenArea();
    const Rect main = FrameRect();
    const Rect at = KeepInside({main.left + 20, ClientTopOnScreen() + 10, main.left + 20 + f.Width(),
                                ClientTopOnScreen() + 10 + f.Height()},
                               area.Width() > 0 ? area : Rect{-100000, -100000, 100000, 100000});
    w->Move(at.left, at.top);
    w->Show();
}

void TMyWindow::CMSetAxeT() {
    axis_range_type = AXIS_T;
    if (MyFmap->user_defined) {
        ShowMessage(msg::kAxeTUserDefined);
        return;
    }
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
    if (area.Width() <= 0) return;
    const Rect at = PlaceBeside(FrameRect(), f.Width(), f.Height(), area, ClientTopOnScreen());
    w.Move(at.left, at.top);
}

void TMyWindow::OpenFourierWindow() {
    MyFTWindow = MakeChild<TFTWindow>(static_cast<MainWindowHub*>(this));
    ShowBeside(*MyFTWindow);
    if (MyFmap->npoints != 0) {
        if (!MyFmap->CalcFourier()) ShowMessage(msg::kFourierNoMemory);
        if (TheSettings.fourier_type == FourierForm::AmplitudePhase) WidenFAxisForPhase(*MyFmap);
        MyFTWindow->SetArrays(ArraysOf(*MyFmap, TheSettings));
    }
}

void TMyWindow::CloseFourierWindow() {
    if (!MyFTWindow) return;
    TFTWindow* window = MyFTWindow;
    MyFTWindow = nullptr;
    window->Destroy();
}

void TMyWindow::ReSet(Settings new_settings) {
    RecordUndo();
    const Settings old = TheSettings;
    TheSettings = new_settings;
    chosen_deriv_method_ = TheSettings.deriv_method;
    if (TheSettings.PenSize != old.PenSize) SetPenSize(TheSettings.PenSize);
    ComputeChangedCurves(*MyFmap, old, TheSettings);
    if (TheSettings.fourier && !MyFTWindow) {
        OpenFourierWindow();
    } else if (TheSettings.fourier) {
        const bool type_changed = TheSettings.fourier_type != old.fourier_type;
        if (TheSettings.grid != old.grid || type_changed)
            MyFTWindow->SetGridAndType(TheSettings.grid, TheSettings.fourier_type);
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

void TMyWindow::FTClose() {
    if (TheSettings.fourier) {
        TheSettings.fourier = false;
        MyFTWindow = nullptr;
    }
}

void TMyWindow::CMModeZero() {
    if (auto refusal = ZeroCommandRefusal(*MyFmap)) {
        ShowMessage(*refusal);
        return;
    }
    ClearModeIfActive();
    mode = MODE_NONE;
    auto* dialog = MakeChild<TZeroDialog>(static_cast<MainWindowHub*>(this));
    dialog->Show();
    dialog->SetZeroSettings(TheZeroSettings);
}

void TMyWindow::ZeroSet(ZSettings new_settings) {
    ForgetZeroPath();
    TheZeroSettings = std::move(new_settings);
    mode = MODE_ZERO;
    UpdateStatus();
}

// ---- files, printing, help ----

void TMyWindow::CMFileOpen() {
    if (mode != MODE_NONE) SendCommand(CM_MODECLEAR);
    FileName = kPointPattern;
    auto path = GetServices().FileOpen(this, {"Point files", FileName});
    if (!path) return;
    FileName = *path;
    OpenFile();
}

void TMyWindow::OpenFile() {
    // A large file shows its progress after a moment and can be cancelled;
    // a cancelled load leaves the current function as it was.
    auto monitor = GetServices().BeginProgress(this, "Opening", "Reading " + FileName);
    PointFileResult file =
        ReadPointFile(FileName, [&monitor](double fraction) { return monitor->Update(fraction); });
    monitor.reset();
    if (file.cancelled) return;
    if (file.refusal) {
        ShowMessage(*file.refusal, 1);
        return;
    }
    RecordUndo();
    view_.Reset();
    // The function map's arrays for a huge list may not fit: then the
    // previous function comes back whole.
    Fmap previous = *MyFmap;
    try {
        MyFmap->DefineFunc(file.points);
        file_title_ = BaseName(FileName);
        AddRecent(FileName);
        FuncChange();
    } catch (const std::bad_alloc&) {
        *MyFmap = std::move(previous);
        ShowMessage(msg::kFileTooBig, 1);
        ReDraw();
    }
}

void TMyWindow::SaveSomething(int tosave) {
    if (auto refusal = SaveRefusal(*MyFmap, TheSettings, tosave)) {
        ShowMessage(*refusal);
        return;
    }
    SaveFile(CollectCurve(*MyFmap, tosave));
}

void TMyWindow::CMSaveZeroFind() {
    if (auto refusal = SaveZeroRefusal(*MyFmap)) {
        ShowMessage(*refusal);
        return;
    }
    SaveFile(CollectZeroSequence(*MyFmap));
}

void TMyWindow::SaveFile(const TPointArray& points) {
    FileName = kPointPattern;
    auto path = GetServices().FileSave(this, {"Point files", FileName});
    if (!path) return;
    FileName = *path;
    if (!WritePointFile(FileName, points)) {
        ShowMessage(msg::kWriteError);
        return;
    }
    IsDirty = 0;
    AddRecent(FileName);
}

bool TMyWindow::ExportDrawing(const std::string& path, std::string* error) {
    const Rect client = GetClientRect();
    std::string bytes;
    if (!RenderPicture(
            path, client.Width(), client.Height(), [this](DC& dc, const Rect& area) { Draw(area, dc); }, &bytes,
            error))
        return false;
    std::string why;
    if (SaveBytesSafely(path, bytes, &why)) return true;
    if (error) *error = std::string(msg::kWriteError.text) + " (" + why + ")";
    return false;
}

void TMyWindow::CMExportDrawing() {
    const FileFilter drawings{"Drawings", "*.png *.svg *.pdf"};
    auto path = GetServices().FileSave(this, drawings);
    if (!path) return;
    std::string error;
    if (!ExportDrawing(*path, &error)) ShowMessage(Message(error, "Export error"));
}

void TMyWindow::CMPrintDrawing() {
    auto job = GetServices().BeginPrint(this, "Test-Doc");
    if (!job) return;
    Draw(job->PageRect(), job->GetDC());
    job->End();
}

void TMyWindow::CMHelp() { GetServices().HelpShow(this, kHelpContents); }

void TMyWindow::CMExercises() {
    if (!MyExerciseWindow) {
        MyExerciseWindow = MakeChild<TExerciseWindow>(&MyExerciseWindow);
        ShowBeside(*MyExerciseWindow);
    }
    MyExerciseWindow->ShowExercise(MyProblem);
}

}  // namespace kurvelon
