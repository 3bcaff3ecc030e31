// The main window: the hub that owns the function map, the settings records,
// the pens, the marked points and the mouse mode, carries the menu, draws the
// graph and takes back what the dialogs confirm.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/graph.h"
#include "app/history.h"
#include "app/hub.h"
#include "app/iterpath.h"
#include "app/main_menu.h"
#include "app/parameters.h"
#include "app/rules.h"
#include "app/settings.h"
#include "app/view.h"
#include "engine/sampled_function.h"
#include "ui/cobweb_window.h"
#include "ui/exercise_window.h"
#include "ui/fourier_window.h"
#include "ui/param_panel.h"
#include "ui/step_error_window.h"
#include "ui/iteration_window.h"

class QAction;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace kurvelon {

class KeypadDialog;
class MainPlot;

// The status bar's fields, left to right.
enum class StatusField { Position, Mode, Methods, Iterate };

class MainWindow : public QMainWindow, public MainWindowHub, private ParamPanel::Owner {
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- commands ----
    // Runs a menu command as if the user had chosen it.
    void Run(Command command);
    // The menu bar's action of `command`.
    QAction* Action(Command command) const;
    // Opens the point file at `path` (as File > Open, a dropped file and the
    // recent files do).
    void OpenFile(const std::string& path);
    // Starts without the exercise, which would hide what is shown at once
    // (a file given at start); call before the window is first painted.
    void SkipStartupExercise();
    // Writes the drawing at the window's size as PNG, SVG or PDF.
    bool ExportDrawing(const std::string& path, std::string* error);
    // The client area gets width x height pixels.
    void SetPlotSize(int width, int height);

    // ---- what it shows ----
    const SampledFunction& FunctionMap() const { return *map_; }
    const Settings& DisplaySettings() const { return settings_; }
    const WaveValues& Wave() const { return wave_; }
    int Mode() const { return mode_; }
    const PointList& Marks() const { return points_; }
    const std::optional<Point>& TangentPoint() const { return tangent_point_; }
    double TangentGradient() const { return tangent_gradient_; }
    // The first click of a bisection, until the second.
    const std::optional<Point>& BisectionStart() const { return first_point_; }
    // The last zero search's path, drawn in the zero-finding mode until the
    // next search, Clear or another mode; the arrow keys step through its
    // iterates.
    const std::optional<IterationPath>& ZeroPath() const { return zero_path_; }
    // The keyboard cursor's point: a sample of a shown curve; nullopt
    // without samples or a shown curve.
    std::optional<Point> KeyCursor() const;
    // Work that quitting would lose: a function, wave or zero not yet saved.
    bool HasUnsavedWork() const { return dirty_; }
    // Whether the start-up exercise has been dealt with (the picture shows
    // from then on), and which one it was.
    bool StartupDone() const { return !first_time_; }
    int ExerciseIndex() const { return problem_; }
    std::string StatusText(StatusField field) const;
    QLineEdit* FormulaField() const { return formula_; }
    QWidget* Plot() const;
    Rect PlotRect() const;
    // The windows it opened, while they are open.
    KeypadDialog* Keypad() const;
    FourierWindow* Fourier() const { return fourier_; }
    CobwebWindow* Cobweb() const { return IfOpen(cobweb_); }
    // The parameters' panel beside the plot (shown while the function uses
    // a parameter) and the parameters it sets.
    ParamPanel* Parameters() const { return param_panel_; }
    QDockWidget* ParametersDock() const { return param_dock_; }
    const ParamSet& Params() const { return params_; }
    ExerciseWindow* ExercisesWindow() const { return IfOpen(exercises_); }
    StepErrorWindow* StepError() const { return IfOpen(step_error_); }
    // How long after the last change the error window studies it.
    static constexpr int kStudySettleMs = 150;
    // The t the error against step size is studied at, and where it came
    // from: the keyboard cursor when it was moved since the last click on
    // the plot, else that click, else the middle of the t range.
    std::pair<double, StudyPoint> StudiedT() const;
    IterationWindow* IterationsWindow() const { return IfOpen(iterations_); }

    void Draw(DC& dc, const Rect& area) const;
    GraphScene Scene() const;
    const PlotView& View() const { return view_; }
    PlotGeometry Geometry() const;
    // The last six point files opened or saved, newest first (kept between runs).
    std::vector<std::string> RecentFiles() const;

    // How many recent files File > Recent files lists.
    static constexpr std::size_t kRecentFiles = 6;
    // The file name of a path, for titles and menus.
    static std::string FileTitle(const std::string& path);

    // Keys remembered between runs.
    static constexpr const char* kKeyShowExercise = "startup/showExercise";
    static constexpr const char* kKeyGeometry = "window/geometry";
    static constexpr const char* kKeyRecent = "files/recent";
    static constexpr const char* kShowExerciseLabel = N_("Show an exercise at start-up");

    // ---- MainWindowHub ----
    SampledFunction& Function() override { return *map_; }
    void SetList(TokenList list, FuncText fnname) override;
    void FuncChange() override;
    void FuncType(bool& irregular, bool& undefined, bool& user_defined) override;
    int ValidStartT(double test_val, double& t_min, double& t_max) override;
    void ReSet(Settings new_settings) override;
    void ReSetWave(WaveValues new_wave) override;
    void ZeroSet(ZeroSettings new_settings) override;
    int GetAxisRangeType() override { return axis_range_type_; }
    int CheckNewRange(double min_val, double max_val, int range_type) override;
    void SetNewRange(double min_val, double max_val, int range_type) override;
    void FourierWindowClosed() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    friend class MainPlot;

    // A window closed by the user is deleted a moment later: until then it
    // counts as gone.
    template <class W>
    static W* IfOpen(const QPointer<W>& w) {
        return w && w->isVisible() ? w.data() : nullptr;
    }

    struct Snapshot {
        SampledFunction map;
        Settings settings;
        WaveValues wave;
        ParamSet params;
    };

    // Building.
    void BuildMenu(QMenu* menu, const std::vector<MenuEntry>& entries);
    void BuildMenuBar();
    void FillRecentFiles();
    void RestoreGeometry();
    // The frame at (left, top) around a client of width x height, fitted to
    // the screen: moved inside it, the client shrunk where it would not fit.
    void FitFrame(long long left, long long top, long long width, long long height);
    void KeepOnScreen();
    void SaveGeometry();
    void RestoreSettings();
    void SaveSettings();
    void RestoreDefaults();
    void ApplySettings(Settings new_settings);
    // Closing: the windows it opened go first, while everything they may
    // touch still exists.
    bool CanClose();
    void Shutdown();

    // The plot's input and paint.
    void PaintPlot(DC& dc, const Rect& area);
    void LeftButtonDown(int x, int y);
    void LeftButtonUp();
    void RightButtonDown();
    void MouseMove(int x, int y);
    void MouseLeave();
    void MouseWheel(int x, int y, int steps, Qt::KeyboardModifiers modifiers);
    bool KeyDown(int qtKey);
    // The keyboard cursor's keys; false for a key it leaves alone.
    bool CursorKey(int key, Qt::KeyboardModifiers modifiers);
    void PlotFocusChanged();
    void ShowCursorPosition();
    // What a left click at (t, y) does in the mode.
    void ClickAt(double t, double y);
    std::vector<Curve> ShownCurves() const;
    std::optional<Curve> CursorCurve() const;
    // The formula field's keys: Escape, and the menu's shortcuts.
    bool FormulaKey(QEvent* e);

    // Commands.
    void ModeDisplay();
    void ModeTangent();
    void ModeClear();
    void ModeZero();
    void DefineFunction();
    void SamplingInterval();
    void TAxis();
    void ValueAxis(int range_type, const Message& no_function);
    void OpenDisplayDialog();
    void FileOpen();
    void LoadFile();
    void SaveCurve(SavedCurve curve);
    void SaveZeroSequence();
    void SaveFile(const PointList& points);
    void ExportCommand();
    void PrintDrawing();
    void Help();
    void ShowExercises();
    void About();
    void PopUpProblem();
    void ApplyFormulaField();
    void Undo();
    void Redo();
    void ResetView();
    void SampleView();

    Snapshot Current() const;
    void Restore(const Snapshot& s);
    void RecordUndo();
    void UpdateStatus();
    void UpdateTitle();
    void SetStatus(StatusField field, const std::string& text);
    // What the drawing shows, for the title and the print job: the point
    // file's name or the function's label; empty without a function.
    std::string DocumentName() const;
    void AddRecent(const std::string& path);
    void OpenRecent(std::size_t index);
    void SetPenSize(int size);
    void ReDraw();
    void UpdatePlotSummary();
    void ClearModeIfActive();
    void ShowMessage(const Message& m, bool warning = false);
    void OpenFourierWindow();
    void CloseFourierWindow();
    // Shows a window of its own beside this one, inside the screen.
    void ShowBeside(QWidget& w);
    void HandZeroClick(double tval);
    void OpenWave(WaveType type);
    void OpenRangeWindow();
    void KeepZeroPath(const ZeroResult& result);
    void ForgetZeroPath();
    void CloseCobweb();
    void OpenStepErrorWindow();
    // A new study for the window, while it is open: once changes settle, or
    // at once.
    void UpdateStepErrorWindow();
    void StudyNow();

    // ---- ParamPanel::Owner ----
    void ParamsChanging() override;
    void ParamChanged(int index, const ParamRange& r) override;
    void ParamRefused(const Message& m) override;
    // The function resampled with the parameters now, and everything drawn
    // from it: derivative, integral, transform, tangent and zero path.
    void ApplyParams();
    // The panel's rows for the parameters the function uses.
    void ShowParamPanel();
    // The tangent kept at its t on the changed curve.
    void RefreshTangent();
    // The last zero search run again from its start on the changed function.
    void RedoZeroSearch();
    void ShowIterations();

    MainPlot* plot_ = nullptr;
    QLineEdit* formula_ = nullptr;
    std::vector<QLabel*> status_;
    std::vector<std::pair<Command, QAction*>> actions_;
    QMenu* recent_menu_ = nullptr;

    Pen pen_, deriv_pen_, integ_pen_, point_pen_;
    PointList points_;
    std::optional<Point> tangent_point_;
    double tangent_gradient_ = 0.0;
    bool tangent_exact_ = false;             // the gradient is f's exact derivative
    Curve tangent_curve_ = Curve::Function;  // the curve the tangent touches
    double tangent_length_ = 0.1;
    std::unique_ptr<SampledFunction> map_;
    Settings settings_;
    WaveValues wave_;
    ZeroSettings zero_settings_;
    ParamSet params_;
    ParamPanel* param_panel_ = nullptr;
    QDockWidget* param_dock_ = nullptr;
    int mode_ = MODE_NONE;
    int problem_ = 0;
    bool first_time_ = true;
    bool exercise_pending_ = false;
    std::optional<Point> first_point_;
    std::optional<Point> found_zero_;  // the last zero found, marked on the graph
    std::optional<IterationPath> zero_path_;
    bool path_keys_ = false;         // Left and Right step through the path's iterates, not the cursor
    QPointer<KeypadDialog> keypad_;  // a child, as are the other dialogs
    QPointer<FourierWindow> fourier_;
    QPointer<CobwebWindow> cobweb_;
    QPointer<ExerciseWindow> exercises_;
    QPointer<StepErrorWindow> step_error_;
    std::optional<double> last_click_t_;  // of the last click inside the plot
    bool cursor_moved_since_click_ = false;
    QTimer* study_timer_ = nullptr;
    QPointer<IterationWindow> iterations_;
    int axis_range_type_ = AXIS_T;
    std::string file_name_;
    bool dirty_ = false;
    bool shut_down_ = false;
    History<Snapshot> history_;
    PlotView view_;
    PlotDrag drag_;
    int cursor_sample_ = -1;  // the keyboard cursor's sample, -1 until placed
    Curve cursor_curve_ = Curve::Function;
    // The decimated curves' column summaries, kept between paints; any
    // paint but one of RedrawView forgets them, as the samples may have
    // changed in place.
    ColumnCache columns_;
    bool view_only_paint_ = false;
    // A repaint after which only the view, the marks or the mode differ.
    void RedrawView();
    DerivativeMethod chosen_deriv_method_ = DerivativeMethod::Exact;
    std::string file_title_;  // the point file shown, for the title
};

}  // namespace kurvelon
