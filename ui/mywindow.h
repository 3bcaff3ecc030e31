// The main window: the hub that owns the function map, the settings records,
// the pens, the marked points and the mouse mode, carries the menu, draws the
// graph and takes back what the dialogs confirm.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/graph.h"
#include "app/history.h"
#include "app/hub.h"
#include "app/iterpath.h"
#include "app/rules.h"
#include "app/settings.h"
#include "app/view.h"
#include "engine/fmap.h"
#include "platform/window.h"

namespace kurvelon {

class TFunDialog;
class TFTWindow;
class TCobwebWindow;
class TExerciseWindow;

// Menu command ids.
enum MenuCommand : int {
    CM_HELP = 1,
    CM_EXERCISES = 200,
    CM_SETFUN = 101,
    CM_SETAXEY = 102,
    CM_SETAXEF = 103,
    CM_SETAXET = 109,
    CM_SETSAMPLEINT = 111,
    CM_SAVEFUNCTION = 121,
    CM_SAVEDERIVATIVE = 122,
    CM_SAVEINTEGRAL = 123,
    CM_SAVEZEROFIND = 124,
    CM_EXPORTDRAWING = 125,
    CM_FILEQUIT = 126,
    CM_PRINTDRAWING = 130,
    CM_SETSQUAREWAVE = 140,
    CM_SETTRIANGULARWAVE = 141,
    CM_SETDISPLAY = 161,
    CM_MODEDISPLAY = 170,
    CM_MODEZERO = 171,
    CM_MODETANGENT = 172,
    CM_MODECLEAR = 173,
    CM_UNDO = 180,
    CM_REDO = 181,
    CM_VIEWRESET = 182,
    CM_VIEWSAMPLE = 183,
    CM_RECENTFILE = 190,  // 190 ... 195: File > Recent files, newest first
    IDC_FORMULA = 199,    // the tool bar's formula field
    CM_FILEOPEN = 24330,
};

class TMyWindow : public TWindow, public MainWindowHub {
public:
    TMyWindow(TWindow* parent, const std::string& title);
    ~TMyWindow() override;

    // ---- members, in the order the program declares them ----
    Rgb IntegPenColour = kIntegColour;
    Rgb PenColour = kFunctionColour;
    Rgb DerivPenColour = kDerivColour;
    Rgb PointPenColour = kPointColour;
    Pen ThePen, TheDerivPen, TheIntegPen, ThePointPen;
    TPointArray Points{50, 0, 50};
    std::optional<TPoint> TangentPoint;
    double TangentGradient = 0.0;
    double TangentLength = 0.1;
    std::unique_ptr<Fmap> MyFmap;
    Settings TheSettings;
    WaveValues TheWaveValues;
    ZSettings TheZeroSettings;
    int mode = MODE_NONE;
    int MyProblem = 0;
    int first_time = 1;
    std::optional<TPoint> FirstPoint;
    TFunDialog* AFunDialog = nullptr;  // not owned: a child window
    TFTWindow* MyFTWindow = nullptr;   // not owned: a child window
    int axis_range_type = AXIS_T;
    std::string FileName;
    int IsDirty = 0;
    // The last zero search's path, drawn until the mode changes or Clear;
    // the arrow keys step through its iterates.
    std::optional<IterationPath> ZeroPath;
    TCobwebWindow* MyCobwebWindow = nullptr;  // not owned: a child window
    TExerciseWindow* MyExerciseWindow = nullptr;  // not owned: a child window
    // Status bar field of the iterate readout.
    static constexpr int kIterateField = 3;

    // ---- operations ----
    void SetPenSize(int NewSize);
    void Draw(const Rect& myrect, DC& dc);
    GraphScene Scene() const;

    // Mouse modes.
    void CMModeDisplay();
    void CMModeTangent();
    void CMModeClear();
    void CMModeZero();
    // Setup commands.
    void CMSetFun();
    void CMSetSquareWave();
    void CMSetTriangularWave();
    void CMSetSampleInt();
    void CMSetAxeT();
    void CMSetAxeY();
    void CMSetAxeF();
    void CMSetDisplay();
    // Files, printing, help.
    void CMFileOpen();
    void OpenFile();
    void CMSaveFunction() { SaveSomething(SavedCurve::Function); }
    void CMSaveDerivative() { SaveSomething(SavedCurve::Derivative); }
    void CMSaveIntegral() { SaveSomething(SavedCurve::Integral); }
    void SaveSomething(SavedCurve tosave);
    void CMSaveZeroFind();
    void SaveFile(const TPointArray& points);
    void CMExportDrawing();
    // Writes the drawing at the window's size as PNG, SVG or PDF.
    bool ExportDrawing(const std::string& path, std::string* error);
    void CMPrintDrawing();
    void CMHelp();
    void CMExercises();
    // Exercises.
    void PopUpProblem();
    // The formula field: Enter defines f(t) from its text.
    void ApplyFormulaField();
    // Undo and redo of function definitions, ranges, interval and display.
    void CMUndo();
    void CMRedo();
    // The view: zoom and pan with the mouse, reset, sampling what is seen.
    void CMViewReset();
    void CMViewSample();
    const PlotView& View() const { return view_; }
    PlotGeometry Geometry() const;
    void CMFileQuit() { Close(); }
    // The last six point files opened or saved, newest first (kept between runs).
    std::vector<std::string> RecentFiles() const;
    // The last zero found, marked on the graph.
    std::optional<TPoint> FoundZero;

    // How many recent files File > Recent files lists.
    static constexpr std::size_t kRecentFiles = 6;
    // The file name of a path, for titles and menus.
    static std::string FileTitle(const std::string& path);

    // Keys remembered between runs.
    static constexpr const char* kKeyShowExercise = "startup/showExercise";
    static constexpr const char* kKeyGeometry = "window/geometry";
    static constexpr const char* kKeyRecent = "files/recent";
    static constexpr const char* kShowExerciseLabel = "Show an exercise at start-up";

    // ---- MainWindowHub ----
    Fmap& GetFmap() override { return *MyFmap; }
    void SetList(TokenList list, FuncText fnname) override;
    void FuncChange() override;
    void FuncType(bool& irregular, bool& undefined, bool& user_defined) override;
    int ValidStartT(double test_val, double& t_min, double& t_max) override;
    void ReSet(Settings new_settings) override;
    void ReSetWave(WaveValues new_wave) override;
    void ZeroSet(ZSettings new_settings) override;
    int GetAxisRangeType() override { return axis_range_type; }
    int CheckNewRange(double min_val, double max_val, int range_type) override;
    void SetNewRange(double min_val, double max_val, int range_type) override;
    void FTClose() override;
    int CheckNewInterval(double t_interval);

    // Left and right presses at client coordinates (the platform calls these).
    void WMLButtonDown(int x, int y) override;
    void WMRButtonDown(int x, int y) override;
    void WMLButtonUp(int x, int y) override;
    void WMMouseMove(int x, int y) override;
    void WMMouseLeave() override;
    void WMMouseWheel(int x, int y, int steps, unsigned modifiers) override;
    void WMDropFiles(const std::vector<std::string>& paths) override;
    bool WMKeyDown(Key key, unsigned modifiers) override;

protected:
    void Paint(DC& dc, const Rect& client) override;
    bool CanClose() override;
    void WMDestroy() override;

private:
    struct Snapshot {
        Fmap map;
        Settings settings;
        WaveValues wave;
    };
    Snapshot Current() const;
    void Restore(const Snapshot& s);
    void RecordUndo();
    void UpdateStatus();
    void UpdateTitle();
    // What the drawing shows, for the title and the print job: the point
    // file's name or the function's label; empty without a function.
    std::string DocumentName() const;
    void RebuildMenu();
    void AddRecent(const std::string& path);
    void OpenRecent(int index);
    void RestoreGeometry();
    History<Snapshot> history_;
    PlotView view_;
    PlotDrag drag_;
    DerivativeMethod chosen_deriv_method_ = DerivativeMethod::Exact;
    std::string file_title_;  // the point file shown, for the title
    void BindMenu();
    void ClearModeIfActive();
    void ShowMessage(const Message& m, int icon = 0);
    void OpenFourierWindow();
    // Shows a window of its own beside this one, inside the screen.
    void ShowBeside(TWindow& w);
    // Clears `slot`, this window's pointer to a child of its own, when that
    // child is destroyed (unless the slot has moved on to another by then).
    template <class T>
    void ForgetWhenDestroyed(T*& slot) {
        T* const child = slot;
        child->OnDestroyed([&slot, child] {
            if (slot == child) slot = nullptr;
        });
    }
    void CloseFourierWindow();
    void HandZeroClick(double tval);
    void OpenWave(WaveType type);
    void OpenRangeWindow();
    void OpenValueRangeWindow(int range_type, const Message& no_function);
    void KeepZeroPath(const ZeroResult& result);
    void ForgetZeroPath();
    bool exercise_pending_ = false;
};

}  // namespace kurvelon
