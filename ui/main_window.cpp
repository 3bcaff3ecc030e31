#include "ui/main_window.h"

#include <QAction>
#include <QByteArray>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <sstream>

#include "app/placement.h"
#include "app/plot_summary.h"
#include "ui/remembered.h"
#include "app/exercises.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/form_dialog.h"
#include "ui/cobweb_window.h"
#include "ui/display_dialog.h"
#include "ui/exercise_window.h"
#include "ui/fourier_window.h"
#include "ui/keypad_dialog.h"
#include "ui/main_plot.h"
#include "ui/axis_range_dialog.h"
#include "ui/wave_dialog.h"

namespace kurvelon {

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

const char* ModeName(int mode) {
    switch (mode) {
    case MODE_DISPLAY: return Tr("Mode: Display position");
    case MODE_ZERO: return Tr("Mode: Zero find");
    case MODE_TANGENT: return Tr("Mode: Tangents");
    default: return Tr("Mode: none");
    }
}

const char* DerivName(DerivativeMethod m) {
    switch (m) {
    case DerivativeMethod::Forward: return Tr("forward difference");
    case DerivativeMethod::Central: return Tr("central difference");
    default: return Tr("exact");
    }
}

QString ToQ(const std::string& s) { return QString::fromStdString(s); }

const char* StatusFieldDescription(StatusField f) {
    switch (f) {
    case StatusField::Position: return Tr("Position under the mouse pointer or the keyboard cursor");
    case StatusField::Mode: return Tr("Mode of the plot");
    case StatusField::Methods: return Tr("Derivative and integration methods");
    case StatusField::Iterate: return Tr("Iterate of the zero search stepped to");
    }
    return "";
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Kurvelon"));
    plot_ = new MainPlot(*this);
    setCentralWidget(plot_);
    BuildMenuBar();

    QToolBar* tools = addToolBar(QString());
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->toggleViewAction()->setEnabled(false);
    auto* caption = new QLabel(QStringLiteral("f(t) ="), tools);
    caption->setTextFormat(Qt::PlainText);
    caption->setContentsMargins(4, 0, 4, 0);
    formula_ = new QLineEdit(tools);
    formula_->setFont(FieldFont());
    caption->setBuddy(formula_);
    formula_->setAccessibleName(QStringLiteral("f(t)"));
    formula_->setAccessibleDescription(
        QString::fromUtf8(Tr("Type a formula in t and press Enter to draw it; Escape moves to the plot.")));
    tools->addWidget(caption);
    tools->addWidget(formula_);
    connect(formula_, &QLineEdit::returnPressed, this, [this] { ApplyFormulaField(); });
    // Tab goes from the field to the plot and back; the plot then shows the
    // keyboard cursor.
    plot_->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(formula_, plot_);
    formula_->installEventFilter(this);

    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(statusBar());
        l->setTextFormat(Qt::PlainText);
        l->setContentsMargins(4, 0, 4, 0);
        // The first field takes the room that is left. The fields with
        // numbers keep the width of their text; the methods, words only,
        // give way in a narrow window (whole in their tool tip).
        if (static_cast<StatusField>(i) == StatusField::Methods) l->setMinimumWidth(1);
        // A screen reader reads the text as the field's name; the
        // description says what the field is.
        l->setAccessibleDescription(ToQ(StatusFieldDescription(static_cast<StatusField>(i))));
        statusBar()->addWidget(l, i == 0 ? 1 : 0);
        status_.push_back(l);
    }

    setAcceptDrops(true);
    map_ = std::make_unique<SampledFunction>(MakeDefaultFunction());
    RestoreSettings();
    param_dock_ = new QDockWidget(QString::fromUtf8(Tr(kParamPanelTitle)), this);
    param_dock_->setObjectName(QStringLiteral("parameters"));
    // Shown while the function has parameters: it cannot be closed away.
    param_dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    param_panel_ = new ParamPanel(param_dock_, *this);
    param_dock_->setWidget(param_panel_);
    addDockWidget(Qt::RightDockWidgetArea, param_dock_);
    param_dock_->hide();
    pen_ = Pen{settings_.PenSize, kFunctionColour};
    deriv_pen_ = Pen{settings_.PenSize, kDerivColour};
    integ_pen_ = Pen{settings_.PenSize, kIntegColour};
    point_pen_ = Pen{2, kPointColour};
    SetPlotSize(kDefaultWidth, kDefaultHeight);
    UpdateStatus();
    RestoreGeometry();
}

MainWindow::~MainWindow() {
    Shutdown();
    plot_->Detach();
    map_.reset();
}

QWidget* MainWindow::Plot() const { return plot_; }

KeypadDialog* MainWindow::Keypad() const { return keypad_ && keypad_->IsOpen() ? keypad_.data() : nullptr; }

Rect MainWindow::PlotRect() const { return plot_->Area(); }

void MainWindow::SetPlotSize(int width, int height) { ResizeClient(*this, width, height); }

// ---- the menu ----

void MainWindow::BuildMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& e : entries) {
        switch (e.kind) {
        case MenuEntry::Kind::Submenu: BuildMenu(menu->addMenu(ToQ(Tr(e.label))), e.children); break;
        case MenuEntry::Kind::RecentFiles:
            recent_menu_ = menu->addMenu(ToQ(Tr(e.label)));
            FillRecentFiles();
            break;
        case MenuEntry::Kind::Command: {
            QAction* a = menu->addAction(ToQ(Tr(e.label)));
            if (!e.shortcut.empty()) a->setShortcut(QKeySequence(ToQ(e.shortcut)));
            a->setCheckable(e.checkable);
            const Command c = e.command;
            connect(a, &QAction::triggered, this, [this, c] { Run(c); });
            actions_.emplace_back(c, a);
            break;
        }
        }
    }
}

void MainWindow::BuildMenuBar() {
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    for (const MenuEntry& e : MainMenu()) {
        if (e.kind == MenuEntry::Kind::Submenu) {
            auto* menu = bar->addMenu(ToQ(Tr(e.label)));
            BuildMenu(menu, e.children);
        }
    }
    setMenuBar(bar);
}

void MainWindow::FillRecentFiles() {
    if (!recent_menu_) return;
    recent_menu_->clear();
    const std::vector<std::string> files = RecentFiles();
    if (files.empty()) recent_menu_->addAction(QString::fromUtf8(Tr(kNoRecentFiles)));
    for (std::size_t i = 0; i < files.size(); ++i) {
        QAction* a = recent_menu_->addAction(ToQ("&" + std::to_string(i + 1) + " " + FileTitle(files[i])));
        connect(a, &QAction::triggered, this, [this, i] { OpenRecent(i); });
    }
}

QAction* MainWindow::Action(Command command) const {
    for (const auto& [c, a] : actions_)
        if (c == command) return a;
    return nullptr;
}

void MainWindow::Run(Command command) {
    switch (command) {
    case Command::Open: FileOpen(); break;
    case Command::SaveFunction: SaveCurve(SavedCurve::Function); break;
    case Command::SaveDerivative: SaveCurve(SavedCurve::Derivative); break;
    case Command::SaveIntegral: SaveCurve(SavedCurve::Integral); break;
    case Command::SaveZeroSequence: SaveZeroSequence(); break;
    case Command::PrintDrawing: PrintDrawing(); break;
    case Command::ExportDrawing: ExportCommand(); break;
    case Command::Quit: close(); break;
    case Command::HelpContents: Help(); break;
    case Command::Exercises: ShowExercises(); break;
    case Command::About: About(); break;
    case Command::DefineFunction: DefineFunction(); break;
    case Command::SquareWave: OpenWave(WaveType::Square); break;
    case Command::TriangularWave: OpenWave(WaveType::Triangular); break;
    case Command::SamplingInterval: SamplingInterval(); break;
    case Command::TAxis: TAxis(); break;
    case Command::YAxis: ValueAxis(AXIS_Y, msg::kAxeYNoFunction); break;
    case Command::FAxis: ValueAxis(AXIS_F, msg::kAxeFNoFunction); break;
    case Command::Display: OpenDisplayDialog(); break;
    case Command::RestoreDefaults: RestoreDefaults(); break;
    case Command::ModeDisplay: ModeDisplay(); break;
    case Command::ModeZero: ModeZero(); break;
    case Command::ModeTangents: ModeTangent(); break;
    case Command::ModeClear: ModeClear(); break;
    case Command::Undo: Undo(); break;
    case Command::Redo: Redo(); break;
    case Command::ResetView: ResetView(); break;
    case Command::SampleView: SampleView(); break;
    case Command::ErrorAgainstStep: OpenStepErrorWindow(); break;
    }
}

// ---- geometry kept between runs ----

// Stored as Qt's own geometry record (base64). Earlier versions stored
// "left top width height" of the frame's corner and the client area; such a
// record is still read. Either is fitted to the screen: Qt's record keeps
// the size it was saved at, which on a smaller or more strongly scaled
// screen would put the status bar below the screen's edge.
void MainWindow::RestoreGeometry() {
    // The window manager's border and title bar are known only once the
    // window is shown: fitted then, the default size too (at a large screen
    // scale it can be larger than the screen).
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
    const auto saved = GetStore().Get(kKeyGeometry);
    if (!saved) return;
    std::istringstream in(*saved);
    long long x = 0, y = 0, w = 0, h = 0;
    const bool qt_record = !(in >> x >> y >> w >> h);
    if (qt_record) {
        // Fitted only once shown: until its layout has run, the client's
        // size is not yet the restored one.
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*saved)));
        return;
    }
    if (w >= 100 && h >= 100) FitFrame(x, y, w, h);
}

void MainWindow::FitFrame(long long left, long long top, long long width, long long height) {
    // The frame, menu, tool and status bars around the client, as far as
    // they are known.
    const Rect frame = FrameRectOf(*this), client = PlotRect();
    const int chromeW = frame.Width() - client.Width(), chromeH = frame.Height() - client.Height();
    const Rect r = RestoredFrame(left, top, width, height, chromeW, chromeH, AvailableAreaOf(*this));
    if (r == frame) return;
    SetPlotSize(r.Width() - chromeW, r.Height() - chromeH);
    move(r.left, r.top);
}

void MainWindow::KeepOnScreen() {
    const Rect frame = FrameRectOf(*this), client = PlotRect();
    FitFrame(frame.left, frame.top, client.Width(), client.Height());
}

// ---- settings kept between runs ----

// The remembered t range and interval, display and zero settings, fitted to
// the function at start as any change of settings is.
void MainWindow::RestoreSettings() {
    const Settings defaults;
    LoadTRange(GetStore(), *map_);
    settings_ = LoadDisplaySettings(GetStore());
    LoadZeroSettings(GetStore(), zero_settings_);
    params_ = LoadParams(GetStore());
    map_->SetParams(params_.Values());
    chosen_deriv_method_ = settings_.deriv_method;
    CorrectSettingsForFunction(*map_, settings_);
    KeepInitialTInside(settings_, map_->Limits().min_t, map_->Limits().max_t, map_->Limits().t_inc);
    ComputeChangedCurves(*map_, defaults, settings_);
    if (ShownCurvesChanged(defaults, settings_)) FitYAxisToShownCurves(*map_, settings_);
}

void MainWindow::SaveSettings() {
    Settings kept = settings_;
    kept.deriv_method = chosen_deriv_method_;  // the choice, not its correction for this function
    SaveDisplaySettings(GetStore(), kept);
    SaveZeroSettings(GetStore(), zero_settings_);
    SaveTRange(GetStore(), *map_);
    SaveParams(GetStore(), params_);
}

// What a first run shows, in one step that Undo takes back: the t range and
// interval (a point list keeps its own), resampling the formula, and the
// display settings fitted to the function. The zero finder's method,
// accuracy and iterations go back too; the fix-point function stays.
void MainWindow::RestoreDefaults() {
    RestoreZeroDefaults(zero_settings_);
    RecordUndo();
    const bool params_changed = !(params_ == ParamSet{});
    params_ = ParamSet{};
    map_->SetParams(params_.Values());
    const bool resample = DefaultsResample(*map_, params_changed);
    if (resample) {
        ClearModeIfActive();
        view_.Reset();
        SampleAtDefaultTRange(*map_);
    }
    chosen_deriv_method_ = Settings{}.deriv_method;
    ApplySettings(DefaultSettingsFor(*map_));
    if (resample) FuncChange();
}

void MainWindow::SaveGeometry() {
    if (plot_->width() > 0) GetStore().Set(kKeyGeometry, saveGeometry().toBase64().toStdString());
}

// ---- closing ----

bool MainWindow::CanClose() {
    if (!dirty_) return true;
    switch (GetServices().MessageBox(this, Tr(msg::kDirtyOnClose.text), Tr(msg::kDirtyOnClose.caption),
                                     MsgButtons::SaveDiscardCancel, MsgIcon::Question)) {
    case MsgAnswer::Discard: return true;
    case MsgAnswer::Save:
        // As File > Save > Function...; only a file written lets the window
        // go (a cancelled or failed save leaves the work unsaved).
        SaveCurve(SavedCurve::Function);
        return !dirty_;
    default: return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (shut_down_ || !CanClose()) {
        e->setAccepted(shut_down_);
        return;
    }
    Shutdown();
    e->accept();
}

void MainWindow::Shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    SaveGeometry();
    SaveSettings();
    param_panel_->StopPlay();
    // The dialogs and the Fourier window call back into this window when they
    // go, so they go first, while everything they may touch still exists.
    if (QPointer<FourierWindow> w = fourier_) {
        fourier_ = nullptr;
        w->close();
    }
    if (QPointer<CobwebWindow> w = cobweb_) {
        cobweb_ = nullptr;
        w->close();
    }
    if (QPointer<ExerciseWindow> w = exercises_) {
        exercises_ = nullptr;
        w->close();
    }
    if (QPointer<StepErrorWindow> w = step_error_) {
        step_error_ = nullptr;
        w->close();
    }
    if (QPointer<IterationWindow> w = iterations_) {
        iterations_ = nullptr;
        w->close();
    }
    for (FormDialog* d : findChildren<FormDialog*>(Qt::FindDirectChildrenOnly))
        if (d->IsOpen()) d->reject();
    GetServices().HelpQuit();
}

// ---- status bar and title ----

void MainWindow::SetStatus(StatusField field, const std::string& text) {
    QLabel* l = status_[static_cast<std::size_t>(field)];
    l->setText(ToQ(text));
    if (field == StatusField::Methods) l->setToolTip(l->text());
    // Qt lets a window be narrower than its status bar's fields and then
    // cuts them; the bar asks for the width of every field with a number.
    // The bar lays its fields out 6 pixels apart (as QStatusBar does), with
    // its size grip at the right.
    constexpr int kGap = 6;
    int needed = kGap;
    for (const QLabel* f : status_)
        needed += (f->minimumWidth() > 0 ? f->minimumWidth() : f->minimumSizeHint().width()) + kGap;
    if (const auto* grip = statusBar()->findChild<QSizeGrip*>()) needed += grip->sizeHint().width();
    statusBar()->setMinimumWidth(needed);
}

std::string MainWindow::StatusText(StatusField field) const {
    return status_[static_cast<std::size_t>(field)]->text().toStdString();
}

void MainWindow::UpdateStatus() {
    SetStatus(StatusField::Mode, ModeName(mode_));
    std::string methods = Tr("Derivative: ") + std::string(DerivName(settings_.deriv_method));
    if (settings_.deriv_method != chosen_deriv_method_)
        methods += cformat_any(Tr(" (corrected from %s for this function)"), DerivName(chosen_deriv_method_));
    methods += Tr(settings_.integ_method == IntegralMethod::Simpson ? N_("   Integral: Simpson's rule")
                                                                    : N_("   Integral: trapezoidal rule"));
    SetStatus(StatusField::Methods, methods);
    Action(Command::ModeDisplay)->setChecked(mode_ == MODE_DISPLAY);
    Action(Command::ModeZero)->setChecked(mode_ == MODE_ZERO);
    Action(Command::ModeTangents)->setChecked(mode_ == MODE_TANGENT);
    if (!shut_down_) UpdatePlotSummary();
}

std::string MainWindow::DocumentName() const {
    if (map_->IsPointList() && !file_title_.empty()) return file_title_;
    if (map_->FunctionDefined()) return FunctionLabel(*map_, wave_);
    return {};
}

void MainWindow::UpdateTitle() {
    const std::string name = DocumentName();
    setWindowTitle(ToQ(name.empty() ? "Kurvelon" : name + " - Kurvelon"));
}

// ---- undo and redo ----

MainWindow::Snapshot MainWindow::Current() const { return Snapshot{*map_, settings_, wave_, params_}; }

void MainWindow::RecordUndo() { history_.Record(Current()); }

void MainWindow::Restore(const Snapshot& s) {
    ClearModeIfActive();
    *map_ = s.map;
    wave_ = s.wave;
    params_ = s.params;
    param_panel_->StopPlay();
    ShowParamPanel();
    const Settings old = settings_;
    settings_ = s.settings;
    chosen_deriv_method_ = settings_.deriv_method;
    if (settings_.PenSize != old.PenSize) SetPenSize(settings_.PenSize);
    found_zero_.reset();
    if (!settings_.fourier) {
        CloseFourierWindow();
    } else if (!fourier_) {
        OpenFourierWindow();
    } else if (map_->NumSamples() != 0) {
        if (!CalcFourierForForm(*map_, settings_)) ShowMessage(msg::kFourierNoMemory);
        fourier_->SetArrays(ArraysOf(*map_, settings_));  // with the grid and the form
    }
    // The field shows the function it brings back, as after any new function.
    formula_->setText(ToQ(map_->Name().value_or(std::string())));
    UpdateStatus();
    UpdateTitle();
    UpdateStepErrorWindow();
    ReDraw();
}

void MainWindow::Undo() {
    if (auto s = history_.Undo(Current())) Restore(*s);
}

void MainWindow::Redo() {
    if (auto s = history_.Redo(Current())) Restore(*s);
}

// ---- the formula field ----

void MainWindow::ApplyFormulaField() {
    const std::string text = formula_->text().toStdString();
    TypedFormula typed = LexFormula(text);
    if (!typed.ok) {
        // The reader names the typed character; the field selects it.
        const int at = typed.error_position;
        formula_->setSelection(std::max(0, at - 1), 1);
        formula_->setFocus(Qt::OtherFocusReason);
        ShowMessage(Message(typed.error, Tr(msg::kInvalidFunction.caption)));
        formula_->setSelection(std::max(0, at - 1), 1);
        return;
    }
    ClearModeIfActive();
    SetList(std::move(typed.tokens), FuncText(typed.display));
    FuncChange();
}

void MainWindow::ShowMessage(const Message& m, bool warning) {
    GetServices().MessageBox(this, m.text, m.caption, MsgButtons::OK, warning ? MsgIcon::Warning : MsgIcon::None);
}

// ---- pens and drawing ----

void MainWindow::SetPenSize(int size) {
    pen_ = Pen{size, kFunctionColour};
    deriv_pen_ = Pen{size, kDerivColour};
    integ_pen_ = Pen{size, kIntegColour};
}

GraphScene MainWindow::Scene() const {
    return GraphScene{.map = *map_,
                      .settings = settings_,
                      .wave = wave_,
                      .points = points_,
                      .mode = mode_,
                      .tangent = tangent_point_ ? &*tangent_point_ : nullptr,
                      .tangentGradient = tangent_gradient_,
                      .tangentLength = tangent_length_,
                      .pens = {.function = pen_, .derivative = deriv_pen_, .integral = integ_pen_, .point = point_pen_},
                      .view = view_.Active() ? &*view_.Range() : nullptr,
                      .zero = found_zero_ ? &*found_zero_ : nullptr,
                      .path = zero_path_ ? &*zero_path_ : nullptr};
}

void MainWindow::Draw(DC& dc, const Rect& area) const { kurvelon::Draw(Scene(), area, dc); }

void MainWindow::ReDraw() {
    if (shut_down_) return;
    UpdatePlotSummary();
    plot_->Redraw();
}

// What a screen reader is told of the plot follows what is drawn: every
// change of the picture comes through ReDraw, every change of mode through
// UpdateStatus.
void MainWindow::UpdatePlotSummary() {
    std::optional<CursorReading> cursor;
    if (plot_->hasFocus())
        if (const std::optional<Point> at = KeyCursor()) cursor = CursorReading{*CursorCurve(), *at};
    plot_->SetSummary(SummarizeGraph(Scene(), Geometry(), cursor, first_point_ ? &*first_point_ : nullptr));
}

void MainWindow::PaintPlot(DC& dc, const Rect& area) {
    if (first_time_ && GetStore().Get(kKeyShowExercise).value_or("1") == "0") SkipStartupExercise();
    if (first_time_) {
        // The exercise comes before anything is drawn. A modal box cannot run
        // inside a paint, so this paint leaves the background and the box
        // follows at once from the event loop; the picture comes after it.
        if (!exercise_pending_) {
            exercise_pending_ = true;
            problem_ = ProblemIndexFromRandom(RandomProblemNumber());
            QTimer::singleShot(0, this, [this] {
                PopUpProblem();
                first_time_ = false;
                exercise_pending_ = false;
                formula_->setFocus(Qt::OtherFocusReason);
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
    const std::optional<Point> cursor = plot_->hasFocus() ? KeyCursor() : std::nullopt;
    if (cursor) scene.cursor = &*cursor;
    kurvelon::Draw(scene, area, dc);
}

void MainWindow::SkipStartupExercise() {
    if (!first_time_) return;
    first_time_ = false;
    QTimer::singleShot(0, this, [this] { formula_->setFocus(Qt::OtherFocusReason); });
}

void MainWindow::PopUpProblem() {
    const Exercise& e = Exercises()[problem_];
    bool show = GetStore().Get(kKeyShowExercise).value_or("1") != "0";
    GetServices().MessageBoxWithCheck(this, Tr(e.text), Tr(e.title), Tr(kShowExerciseLabel), show);
    GetStore().Set(kKeyShowExercise, show ? "1" : "0");
}

// ---- function and setup commands ----

void MainWindow::DefineFunction() {
    ClearModeIfActive();
    keypad_ = new KeypadDialog(this, static_cast<FunctionOwner*>(this));
    keypad_->show();
    keypad_->SetParentType(1, map_->Tokens(), map_->Name());
}

void MainWindow::SetList(TokenList list, FuncText fnname) {
    param_panel_->StopPlay();
    RecordUndo();
    dirty_ = true;
    map_->SetList(std::move(list), std::move(fnname));
}

void MainWindow::FuncChange() {
    // A correction made for an earlier function does not outlive it.
    settings_.deriv_method = chosen_deriv_method_;
    found_zero_.reset();
    if (CorrectSettingsForFunction(*map_, settings_)) CloseFourierWindow();
    KeepInitialTInsideSamples(settings_, *map_);
    if (map_->NumSamples() != 0 && fourier_) {
        if (!CalcFourierForForm(*map_, settings_)) ShowMessage(msg::kFourierNoMemory);
        fourier_->SetArrays(ArraysOf(*map_, settings_));
    }
    ComputeCurves(*map_, settings_);
    formula_->setText(ToQ(map_->Name().value_or(std::string())));
    ShowParamPanel();
    UpdateStatus();
    UpdateTitle();
    UpdateStepErrorWindow();
    ReDraw();
}

void MainWindow::FuncType(bool& irregular, bool& undefined, bool& user_defined) {
    irregular = map_->Irregular();
    undefined = map_->HasUndefined();
    user_defined = map_->IsPointList();
}

void MainWindow::OpenWave(WaveType type) {
    ClearModeIfActive();
    auto* dialog = new WaveDialog(this, static_cast<MainWindowHub*>(this));
    dialog->show();
    WaveValues copy = wave_;
    copy.type = type;
    dialog->SetWaveValues(copy);
}

void MainWindow::ReSetWave(WaveValues new_wave) {
    param_panel_->StopPlay();
    RecordUndo();
    dirty_ = true;
    wave_ = new_wave;
    map_->SetWave(wave_);
    FuncChange();
}

void MainWindow::SamplingInterval() {
    if (map_->IsPointList()) {
        ShowMessage(msg::kSampleIntUserDefined);
        return;
    }
    const std::string shown = cformat("%9.4g", map_->Limits().t_inc);
    std::string text = shown;
    if (!GetServices().InputBox(this, Tr(msg::kSampleIntCaption), Tr(msg::kSampleIntPrompt), text, 30)) return;
    // Left as shown, the interval is the stored one, not its rounding.
    const std::optional<double> typed = FieldValue(text, shown, map_->Limits().t_inc);
    if (!typed) {
        ShowMessage(msg::kIntervalNotNumber);
        return;
    }
    const double new_interval = *typed;
    if (auto refusal = IntervalRefusal(*map_, new_interval)) {
        ShowMessage(*refusal);
        return;
    }
    if (!map_->FunctionDefined()) {
        ShowMessage(msg::kNoFunction);
        return;
    }
    ClearModeIfActive();
    RecordUndo();
    map_->SetInterval(new_interval);
    map_->CalcFunc();
    FuncChange();
}

void MainWindow::OpenRangeWindow() {
    auto* w = new AxisRangeDialog(this, static_cast<MainWindowHub*>(this));
    // Below the menu and tool bars, inside the screen.
    const Rect f = FrameRectOf(*w);
    const int left = FrameRectOf(*this).left + 20, top = TopOnScreen(*plot_) + 10;
    const Rect at = KeepInside({left, top, left + f.Width(), top + f.Height()}, AvailableAreaOf(*this));
    w->move(at.left, at.top);
    w->show();
}

void MainWindow::TAxis() {
    axis_range_type_ = AXIS_T;
    if (map_->IsPointList()) {
        ShowMessage(msg::kAxeTUserDefined);
        return;
    }
    OpenRangeWindow();
}

// The y and amplitude axes have nothing to show without a function.
void MainWindow::ValueAxis(int range_type, const Message& no_function) {
    if (!map_->FunctionDefined()) {
        ShowMessage(no_function);
        return;
    }
    axis_range_type_ = range_type;
    OpenRangeWindow();
}

int MainWindow::CheckNewRange(double min_val, double max_val, int range_type) {
    return kurvelon::CheckNewRange(*map_, min_val, max_val, range_type);
}

void MainWindow::SetNewRange(double min_val, double max_val, int range_type) {
    if (range_type == AXIS_T || range_type == AXIS_Y) {
        RecordUndo();
        view_.Reset();  // new limits are what the picture shows
    }
    switch (range_type) {
    case AXIS_T:
        // A range window opened before a point file was loaded must not
        // resample the loaded points (they would become zeros).
        if (map_->IsPointList()) {
            ShowMessage(msg::kAxeTUserDefined);
            break;
        }
        map_->SetTRange({min_val, max_val});
        KeepInitialTInside(settings_, min_val, max_val, map_->Limits().t_inc);
        if (map_->FunctionDefined()) {
            map_->CalcFunc();
            FuncChange();
        } else {
            ShowMessage(msg::kNoFunction);
        }
        break;
    case AXIS_Y:
    case AXIS_F: {
        SetLimits(*map_, range_type, {min_val, max_val});
        if (range_type == AXIS_Y)
            ReDraw();
        else if (fourier_)
            fourier_->SetNewRange(min_val, max_val, AXIS_F);
        break;
    }
    default: break;
    }
}

void MainWindow::OpenDisplayDialog() {
    if (map_->NumSamples() <= 0) {
        ShowMessage(msg::kDisplayNoFunction);
        return;
    }
    auto* dialog = new DisplayDialog(this, static_cast<MainWindowHub*>(this));
    dialog->show();
    dialog->SetSettings(settings_);
}

int MainWindow::ValidStartT(double test_val, double& t_min, double& t_max) {
    return kurvelon::ValidStartT(*map_, test_val, t_min, t_max);
}

void MainWindow::ShowBeside(QWidget& w) {
    // Placed once shown: only then has its frame its final size.
    w.show();
    const Rect f = FrameRectOf(w);
    const Rect area = AvailableAreaOf(*this);
    if (area.Width() <= 0) return;
    const Rect at = PlaceBeside(FrameRectOf(*this), f.Width(), f.Height(), area, TopOnScreen(*plot_));
    w.move(at.left, at.top);
}

void MainWindow::OpenFourierWindow() {
    fourier_ = new FourierWindow(this, this);
    ShowBeside(*fourier_);
    if (map_->NumSamples() != 0) {
        if (!CalcFourierForForm(*map_, settings_)) ShowMessage(msg::kFourierNoMemory);
        fourier_->SetArrays(ArraysOf(*map_, settings_));
    }
}

std::pair<double, StudyPoint> MainWindow::StudiedT() const {
    const std::optional<Point> cursor = KeyCursor();
    if (cursor && (cursor_moved_since_click_ || !last_click_t_)) return {cursor->t, StudyPoint::Cursor};
    if (last_click_t_) return {*last_click_t_, StudyPoint::Click};
    return {(map_->Limits().min_t + map_->Limits().max_t) / 2, StudyPoint::Middle};
}

void MainWindow::OpenStepErrorWindow() {
    if (!step_error_) {
        step_error_ = new StepErrorWindow(this);
        ShowBeside(*step_error_);
    } else {
        step_error_->raise();
        step_error_->activateWindow();
    }
    // Chosen again: studied at once, at the t chosen now.
    StudyNow();
}

// The integral's study takes a good part of a second: changes that come in
// a burst (a slider dragged, keys held) are studied once, when they settle.
void MainWindow::UpdateStepErrorWindow() {
    if (!step_error_ || shut_down_) return;
    if (!study_timer_) {
        study_timer_ = new QTimer(this);
        study_timer_->setSingleShot(true);
        study_timer_->setInterval(kStudySettleMs);
        connect(study_timer_, &QTimer::timeout, this, [this] { StudyNow(); });
    }
    study_timer_->start();
}

void MainWindow::StudyNow() {
    if (!step_error_) return;
    const auto [t, from] = StudiedT();
    step_error_->SetStudy(StudyStepSizes(*map_, t, from, settings_.initial_t));
}

void MainWindow::CloseFourierWindow() {
    if (!fourier_) return;
    QPointer<FourierWindow> window = fourier_;
    fourier_ = nullptr;
    window->close();
}

void MainWindow::ReSet(Settings new_settings) {
    RecordUndo();
    ApplySettings(std::move(new_settings));
}

void MainWindow::ApplySettings(Settings new_settings) {
    const Settings old = settings_;
    settings_ = new_settings;
    chosen_deriv_method_ = settings_.deriv_method;
    if (settings_.PenSize != old.PenSize) SetPenSize(settings_.PenSize);
    ComputeChangedCurves(*map_, old, settings_);
    // The picture shows the fitted axis, not a zoom made for other curves.
    if (ShownCurvesChanged(old, settings_) && FitYAxisToShownCurves(*map_, settings_)) view_.Reset();
    if (settings_.fourier && !fourier_) {
        OpenFourierWindow();
    } else if (settings_.fourier) {
        const bool type_changed = settings_.fourier_type != old.fourier_type;
        if (settings_.grid != old.grid || type_changed)
            fourier_->SetGridAndType(settings_.grid, settings_.fourier_type);
        if (type_changed && settings_.fourier_type == FourierForm::AmplitudePhase && WidenFAxisForPhase(*map_))
            fourier_->SetNewRange(map_->Limits().min_amp, map_->Limits().max_amp, AXIS_F);
    } else {
        CloseFourierWindow();
    }
    UpdateStatus();
    UpdateStepErrorWindow();  // the integral's initial t may have changed
    // The mode stays, with its marks, tangent or path.
    ReDraw();
}

void MainWindow::FourierWindowClosed() {
    if (settings_.fourier) {
        settings_.fourier = false;
        fourier_ = nullptr;
    }
}

}  // namespace kurvelon
