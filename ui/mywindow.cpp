#include "ui/mywindow.h"

#include "app/pointfile.h"
#include "app/project.h"
#include "app/resources.h"
#include "app/safesave.h"
#include "ui/dispdiag.h"
#include "ui/ftwind.h"
#include "ui/rangwind.h"
#include "ui/wavediag.h"
#include "ui/zerodiag.h"
#include "expr/cformat.h"
#include "ui/fundiag.h"
#include "platform/export.h"
#include "platform/services.h"

namespace kurvelon {

namespace {
constexpr const char* kHelpContents = "qrc:/help/index.html";
constexpr const char* kPointPattern = "*.PTS";
}  // namespace

TMyWindow::TMyWindow(TWindow* parent, const std::string& title) : TWindow(parent, title) {
    SetMenu(Menu2());
    MyFmap = std::make_unique<Fmap>(MakeDefaultFmap());
    ThePen = Pen{TheSettings.PenSize, PenColour};
    TheDerivPen = Pen{TheSettings.PenSize, DerivPenColour};
    TheIntegPen = Pen{TheSettings.PenSize, IntegPenColour};
    ThePointPen = Pen{2, PointPenColour};
    BindMenu();
    Resize(640, 480);
}

TMyWindow::~TMyWindow() {
    // The dialogs and the Fourier window call back into this window when they
    // go, so they go first, while everything they may touch still exists.
    MyFTWindow = nullptr;
    AFunDialog = nullptr;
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
        .pens = {.function = ThePen, .derivative = TheDerivPen, .integral = TheIntegPen, .point = ThePointPen}};
}

void TMyWindow::Draw(const Rect& myrect, DC& dc) { kurvelon::Draw(Scene(), myrect, dc); }

void TMyWindow::Paint(DC& dc, const Rect& client) {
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
                ReDraw();
            });
        }
        return;
    }
    Draw(client, dc);
}

void TMyWindow::PopUpProblem() {
    const Exercise& e = Exercises()[MyProblem];
    GetServices().MessageBox(this, e.text, e.title, MsgButtons::OK, MsgIcon::None);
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
    ReDraw();
}

void TMyWindow::ClearModeIfActive() {
    if (mode != MODE_NONE) CMModeClear();
}

void TMyWindow::CMModeDisplay() {
    ClearModeIfActive();
    mode = MODE_DISPLAY;
}

void TMyWindow::CMModeTangent() {
    ClearModeIfActive();
    mode = MODE_TANGENT;
}

void TMyWindow::WMLButtonDown(int x, int y) {
    if (mode == MODE_NONE) return;
    const PlotGeometry g = GetScaleAndLimits(GetClientRect(), *MyFmap);
    const double tval = (x - g.pt1) / g.t_scale + g.min_t;
    const double yval = g.max_y - (y - g.py1) / g.y_scale;
    if (mode == MODE_ZERO) {
        HandZeroClick(tval);
        return;
    }
    TPoint p(tval, yval);
    double gradient = 0;
    // The derivative method only matters for the derivative curve.
    const DerivativeMethod method = TheSettings.deriv_method;
    const bool hit = (TheSettings.function && MyFmap->CheckPointNearCurve(p, Curve::Function, method, gradient)) ||
                     (TheSettings.derivative && MyFmap->CheckPointNearCurve(p, Curve::Derivative, method, gradient)) ||
                     (TheSettings.integral && MyFmap->CheckPointNearCurve(p, Curve::Integral, method, gradient));
    if (!hit) return;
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
    ZeroResult result;
    if (z.method == ZeroMethod::Newton) {
        result = MyFmap->Newton(tval, z.accuracy, z.niter);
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
        result = MyFmap->Bisection(first.X, tval, z.accuracy, z.niter);
    } else {
        result = MyFmap->FixPoint(tval, z.FixButtonList, z.accuracy, z.niter);
    }
    ShowMessage(ZeroResultMessage(ZeroMethodName(z.method, z.FixFuncName), result));
}

void TMyWindow::WMRButtonDown(int, int) {
    if (mode == MODE_ZERO) {
        std::string report = SequenceReport(MyFmap->ZeroSequence);
        if (!report.empty())
            GetServices().MessageBox(this, report, msg::kReportCaption, MsgButtons::OK, MsgIcon::None);
    } else if (mode == MODE_TANGENT && TangentPoint) {
        GetServices().MessageBox(this, TangentReport(TangentPoint->X, TangentPoint->Y, TangentGradient),
                                 msg::kTangentCaption, MsgButtons::OK, MsgIcon::None);
    }
}

// ---- function and setup commands ----

void TMyWindow::CMSetFun() {
    ClearModeIfActive();
    AFunDialog = MakeChild<TFunDialog>(static_cast<FunctionOwner*>(this));
    AFunDialog->Show();
    AFunDialog->SetParentType(1, MyFmap->ButtonList, MyFmap->FuncName);
}

void TMyWindow::SetList(TokenList list, FuncText fnname) { MyFmap->SetList(std::move(list), std::move(fnname)); }

void TMyWindow::FuncChange() {
    if (CorrectSettingsForFunction(*MyFmap, TheSettings)) CloseFourierWindow();
    if (MyFmap->npoints != 0 && MyFTWindow) {
        if (!MyFmap->CalcFourier()) ShowMessage(msg::kFourierNoMemory);
        MyFTWindow->SetArrays(ArraysOf(*MyFmap, TheSettings));
    }
    ComputeCurves(*MyFmap, TheSettings);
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
    MyFmap->t_inc = new_interval;
    MyFmap->CalcFunc();
    FuncChange();
}

int TMyWindow::CheckNewInterval(double t_interval) { return kurvelon::CheckNewInterval(*MyFmap, t_interval); }

void TMyWindow::OpenRangeWindow() { MakeChild<TRangWindow>(static_cast<MainWindowHub*>(this))->Show(); }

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

void TMyWindow::OpenFourierWindow() {
    MyFTWindow = MakeChild<TFTWindow>(static_cast<MainWindowHub*>(this));
    MyFTWindow->Show();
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
    const Settings old = TheSettings;
    TheSettings = new_settings;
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
    TheZeroSettings = std::move(new_settings);
    mode = MODE_ZERO;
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
    // The function map's arrays for a huge list may not fit: then the
    // previous function comes back whole.
    Fmap previous = *MyFmap;
    try {
        MyFmap->DefineFunc(file.points);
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
    if (!WritePointFile(FileName, points)) ShowMessage(msg::kWriteError);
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
    auto path = GetServices().FileSave(this, {"Drawings", "*.png *.svg *.pdf"});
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

}  // namespace kurvelon
