// The main window as a page: its state (the function map, the settings, the
// view, the history, the mode and the zero search) and its operations,
// bound to JavaScript. Every rule, message and drawing comes from the
// Qt-free layers, as in the desktop's main window; the page (web/site/)
// only renders what this hands it and passes the user's actions on.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "app/axis_range_description.h"
#include "app/constant_description.h"
#include "app/convergencereport.h"
#include "app/dialog_description.h"
#include "app/exercises.h"
#include "app/display_description.h"
#include "app/fourier_plot.h"
#include "app/graph.h"
#include "app/history.h"
#include "app/iterpath.h"
#include "app/keypad.h"
#include "app/keypad_description.h"
#include "app/main_menu.h"
#include "app/plot_summary.h"
#include "app/pointfile.h"
#include "app/rules.h"
#include "app/version.h"
#include "app/wave_description.h"
#include "app/zero_description.h"
#include "engine/sampled_function.h"
#include "engine/transform.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "platform/store.h"
#include "ui/remembered.h"
#include "web/canvas_dc.h"
#include "web/svg_dc.h"

namespace kurvelon::web {

namespace {

// ---- JSON for what the page renders ----

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char u[8];
                std::snprintf(u, sizeof u, "\\u%04x", c);
                out += u;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string Number(double v) {
    if (!std::isfinite(v)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string MessageJson(const std::optional<Message>& m) {
    if (!m) return "null";
    return "{\"caption\":" + Quoted(m->caption) + ",\"text\":" + Quoted(m->text) + "}";
}

// The page runs a command by its name.
const char* CommandName(Command c) {
    switch (c) {
    case Command::Open: return "Open";
    case Command::SaveFunction: return "SaveFunction";
    case Command::SaveDerivative: return "SaveDerivative";
    case Command::SaveIntegral: return "SaveIntegral";
    case Command::SaveZeroSequence: return "SaveZeroSequence";
    case Command::PrintDrawing: return "PrintDrawing";
    case Command::ExportDrawing: return "ExportDrawing";
    case Command::Quit: return "Quit";
    case Command::HelpContents: return "HelpContents";
    case Command::Exercises: return "Exercises";
    case Command::About: return "About";
    case Command::DefineFunction: return "DefineFunction";
    case Command::SquareWave: return "SquareWave";
    case Command::TriangularWave: return "TriangularWave";
    case Command::SamplingInterval: return "SamplingInterval";
    case Command::TAxis: return "TAxis";
    case Command::YAxis: return "YAxis";
    case Command::FAxis: return "FAxis";
    case Command::Display: return "Display";
    case Command::RestoreDefaults: return "RestoreDefaults";
    case Command::ModeDisplay: return "ModeDisplay";
    case Command::ModeZero: return "ModeZero";
    case Command::ModeTangents: return "ModeTangents";
    case Command::ModeClear: return "ModeClear";
    case Command::Undo: return "Undo";
    case Command::Redo: return "Redo";
    case Command::ResetView: return "ResetView";
    case Command::SampleView: return "SampleView";
    case Command::ErrorAgainstStep: return "ErrorAgainstStep";
    }
    return "";
}

std::string MenuJson(const std::vector<MenuEntry>& entries) {
    std::string out = "[";
    for (const MenuEntry& e : entries) {
        if (out.size() > 1) out += ",";
        out += "{\"label\":" + Quoted(e.label);
        switch (e.kind) {
        case MenuEntry::Kind::Command:
            out += ",\"command\":" + Quoted(CommandName(e.command)) + ",\"shortcut\":" + Quoted(e.shortcut) +
                   ",\"checkable\":" + (e.checkable ? "true" : "false");
            break;
        case MenuEntry::Kind::Submenu: out += ",\"children\":" + MenuJson(e.children); break;
        case MenuEntry::Kind::RecentFiles: out += ",\"recent\":true"; break;
        }
        out += "}";
    }
    return out + "]";
}

std::string FieldJson(const FormField& f) {
    std::string options = "[";
    for (const std::string& o : f.options) options += (options.size() > 1 ? "," : "") + Quoted(o);
    options += "]";
    return "{\"key\":" + std::to_string(f.key) + ",\"kind\":" + std::to_string(static_cast<int>(f.kind)) +
           ",\"text\":" + Quoted(f.text) + ",\"options\":" + options + ",\"name\":" + Quoted(f.accessible_name) +
           ",\"help\":" + Quoted(f.help) + ",\"maxChars\":" + std::to_string(f.max_chars) +
           ",\"readOnly\":" + (f.read_only ? "true" : "false") + "}";
}

std::string FormJson(const FormSpec& spec) {
    std::string groups = "[";
    for (const FormGroup& g : spec.groups) {
        std::string rows = "[";
        for (const FormRow& r : g.rows) {
            std::string fields = "[";
            for (const FormField& f : r.fields) fields += (fields.size() > 1 ? "," : "") + FieldJson(f);
            rows += (rows.size() > 1 ? "," : "") + std::string("{\"label\":") + Quoted(r.label) +
                    ",\"fields\":" + fields + "]}";
        }
        groups += (groups.size() > 1 ? "," : "") + std::string("{\"rows\":") + rows + "]}";
    }
    std::string actions = "[";
    for (const FormField& f : spec.actions) actions += (actions.size() > 1 ? "," : "") + FieldJson(f);
    return "{\"caption\":" + Quoted(spec.caption) + ",\"groups\":" + groups + "],\"actions\":" + actions +
           "],\"defaultCancel\":" + (spec.default_button == DefaultButton::Cancel ? "true" : "false") + "}";
}

// What the desktop keeps in its settings file, in the browser's
// localStorage under "kurvelon/".
class LocalStore : public SettingsStore {
public:
    std::optional<std::string> Get(const std::string& key) const override {
        const emscripten::val v = Storage().call<emscripten::val>("getItem", "kurvelon/" + key);
        if (v.isNull() || v.isUndefined()) return std::nullopt;
        return v.as<std::string>();
    }
    void Set(const std::string& key, const std::string& value) override {
        Storage().call<void>("setItem", "kurvelon/" + key, value);
    }

private:
    static emscripten::val Storage() { return emscripten::val::global("localStorage"); }
};

}  // namespace

class Page {
public:
    // The settings remembered from the last visit, each checked as it is
    // read, as the desktop starts.
    Page() {
        const Settings defaults;
        LoadTRange(store_, map_);
        settings_ = LoadDisplaySettings(store_);
        LoadZeroSettings(store_, zero_);
        chosen_deriv_method_ = settings_.deriv_method;
        CorrectSettingsForFunction(map_, settings_);
        KeepInitialTInside(settings_, map_.Limits().min_t, map_.Limits().max_t, map_.Limits().t_inc);
        ComputeChangedCurves(map_, defaults, settings_);
        if (ShownCurvesChanged(defaults, settings_)) FitYAxisToShownCurves(map_, settings_);
    }

    // ---- the function ----

    // The f(t) field's text, read as the desktop's field reads it: the
    // refusal as {caption, text, position}, or null once drawn.
    std::string TypeFormula(const std::string& text) {
        TypedFormula typed = LexFormula(text);
        if (!typed.ok) {
            return "{\"caption\":" + Quoted(msg::kInvalidFunction.caption) + ",\"text\":" + Quoted(typed.error) +
                   ",\"position\":" + std::to_string(typed.error_position) + "}";
        }
        ClearMode();
        history_.Record(Current());
        map_.SetList(std::move(typed.tokens), FuncText(typed.display));
        FuncChange();
        return "null";
    }

    // A point file's contents, put into the module's file system by the page.
    std::string OpenPointFile(const std::string& path) {
        PointColumnsResult file = ReadPointColumns(path);
        if (file.refusal) return MessageJson(file.refusal);
        ClearMode();
        history_.Record(Current());
        try {
            map_.DefineFunc(std::move(file.t), std::move(file.y));
            FuncChange();
        } catch (const std::bad_alloc&) {
            return MessageJson(Message(msg::kFileTooBig));
        }
        return "null";
    }

    std::string Name() const { return map_.Name().value_or(std::string()); }

    // ---- the picture ----

    void Draw(int width, int height, double scale) {
        width_ = width;
        height_ = height;
        CanvasDC dc(width, height, scale);
        GraphScene scene = Scene();
        scene.columns = &columns_;
        const std::optional<Point> cursor = cursor_ ? CursorPoint() : std::nullopt;
        if (cursor) scene.cursor = &*cursor;
        kurvelon::Draw(scene, Rect{0, 0, width, height}, dc);
    }

    // File > Export: the drawing as SVG, laid out at `width` x `height` CSS
    // pixels as the desktop's export is at the window's size; without the
    // keyboard cursor, which is no part of the picture.
    std::string ExportSvg(int width, int height) const {
        SvgDC dc(width, height);
        kurvelon::Draw(Scene(), Rect{0, 0, width, height}, dc);
        return dc.Document();
    }

    // The cobweb panel: shown after a fix-point search until the mode ends,
    // as the desktop's cobweb window is; its picture, and its description
    // {name, description} for the page's live text.
    bool CobwebShown() const { return mode_ == MODE_ZERO && path_ && path_->method == ZeroMethod::FixPoint; }
    void DrawCobweb(int width, int height, double scale) const {
        CanvasDC dc(width, height, scale);
        if (CobwebShown()) kurvelon::DrawCobweb(*path_, dc, Rect{0, 0, width, height});
    }
    std::string CobwebSummary() const {
        const PlotSummary s = SummarizeCobweb(CobwebShown() ? &*path_ : nullptr);
        return "{\"name\":" + Quoted(s.name) + ",\"description\":" + Quoted(s.description) + "}";
    }

    // The status bar's position field for the pointer at (x, y).
    std::string Position(int x, int y) const {
        if (!Drawable()) return "";
        const PlotGeometry g = Geometry();
        if (!InsidePlot(g, x, y)) return "";
        double t = 0, v = 0;
        PixelToValues(g, x, y, t, v);
        return cformat_dd("t = %.4g   y = %.4g", t, v);
    }

    // ---- the view ----

    void Wheel(int x, int y, int steps, bool shift, bool control) {
        if (!Drawable()) return;
        const PlotGeometry g = Geometry();
        double t = 0, v = 0;
        PixelToValues(g, x, y, t, v);
        view_.ZoomAbout({g.min_t, g.max_t, g.min_y, g.max_y}, t, v, steps, !control || shift, !shift || control);
    }
    // The left button: pans in no mode, else clicks. A search's message
    // box comes back as {caption, text}.
    std::string Press(int x, int y) {
        const PlotGeometry g = Geometry();
        if (mode_ == MODE_NONE) {
            if (Drawable()) drag_.Begin(x, y, {g.min_t, g.max_t, g.min_y, g.max_y}, g.t_scale, g.y_scale);
            return "null";
        }
        double t = 0, v = 0;
        PixelToValues(g, x, y, t, v);
        return ClickAt(t, v);
    }
    void Move(int x, int y) {
        if (drag_.Active()) drag_.MoveTo(view_, x, y);
    }
    void Release() { drag_.End(); }
    void ResetView() { view_.Reset(); }

    // ---- undo ----

    bool Undo() { return Step(history_.Undo(Current())); }
    bool Redo() { return Step(history_.Redo(Current())); }
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // ---- dialogs ----

    // The axis range dialog of AXIS_T or AXIS_Y, filled with the limits.
    std::string AxisDialog(int axis) const {
        const AxisLimits l = LimitsOf(map_, axis);
        return "{\"form\":" + FormJson(ErasedKeys(AxisRangeDescription(axis))) + ",\"values\":[" +
               Quoted(cformat("%g", l.min)) + "," + Quoted(cformat("%g", l.max)) + "]}";
    }
    // Its OK: the refusal, or null once the new limits are in effect.
    std::string ApplyAxis(int axis, const std::string& min_text, const std::string& max_text) {
        double lo = 0, hi = 0;
        if (auto refusal = CheckRangeFields(map_, min_text, max_text, axis, lo, hi)) return MessageJson(refusal);
        if (axis == AXIS_T && map_.IsPointList()) return MessageJson(Message(msg::kAxeTUserDefined));
        history_.Record(Current());
        view_.Reset();
        if (axis == AXIS_T) {
            map_.SetTRange({lo, hi});
            KeepInitialTInside(settings_, lo, hi, map_.Limits().t_inc);
            Remember();
            if (!map_.FunctionDefined()) return MessageJson(Message(msg::kNoFunction));
            map_.CalcFunc();
            FuncChange();
        } else {
            SetLimits(map_, axis, {lo, hi});
        }
        return "null";
    }
    // The commands' own refusals before their dialogs open.
    std::string AxisCommand(int axis) const {
        if (axis == AXIS_T) return map_.IsPointList() ? MessageJson(Message(msg::kAxeTUserDefined)) : "null";
        if (!map_.FunctionDefined())
            return MessageJson(Message(axis == AXIS_Y ? msg::kAxeYNoFunction : msg::kAxeFNoFunction));
        return "null";
    }
    std::string IntervalCommand() const {
        return map_.IsPointList() ? MessageJson(Message(msg::kSampleIntUserDefined)) : "null";
    }
    // The sampling interval's input box: what it shows, and its OK.
    std::string Interval() const { return cformat("%9.4g", map_.Limits().t_inc); }
    std::string ApplyInterval(const std::string& text) {
        if (map_.IsPointList()) return MessageJson(Message(msg::kSampleIntUserDefined));
        // Left as shown, the interval is the stored one, not its rounding.
        const std::optional<double> typed = FieldValue(text, Interval(), map_.Limits().t_inc);
        if (!typed) return MessageJson(Message(msg::kIntervalNotNumber));
        if (auto refusal = IntervalRefusal(map_, *typed)) return MessageJson(refusal);
        if (!map_.FunctionDefined()) return MessageJson(Message(msg::kNoFunction));
        ClearMode();
        history_.Record(Current());
        map_.SetInterval(*typed);
        map_.CalcFunc();
        FuncChange();
        return "null";
    }
    static std::string IntervalBox() {
        return "{\"caption\":" + Quoted(msg::kSampleIntCaption) + ",\"prompt\":" + Quoted(msg::kSampleIntPrompt) + "}";
    }

    // The Display dialog: its description with the settings' values by key,
    // and its OK with the values by key as the page read them. The refusal
    // keeps the dialog open; the corrections' messages come after it closes.
    std::string DisplayDialog() {
        using F = DisplayField;
        const Settings& s = settings_;
        shown_initial_t_ = cformat("%9.2g", s.initial_t);
        auto flag = [](bool b) { return b ? "true" : "false"; };
        auto key = [](F f) { return "\"" + std::to_string(static_cast<int>(f)) + "\":"; };
        return "{\"form\":" + FormJson(ErasedKeys(DisplayDescription())) + ",\"values\":{" + key(F::Function) +
               flag(s.function) + "," + key(F::Derivative) + flag(s.derivative) + "," + key(F::Integral) +
               flag(s.integral) + "," + key(F::Grid) + flag(s.grid) + "," + key(F::Fourier) + flag(s.fourier) + "," +
               key(F::ShowSamples) + flag(s.show_samples) + "," + key(F::DiffError) + flag(s.diff_error) + "," +
               key(F::DerivativeMethod) + std::to_string(OptionOf(s.deriv_method)) + "," + key(F::IntegralMethod) +
               std::to_string(OptionOf(s.integ_method)) + "," + key(F::FourierForm) +
               std::to_string(OptionOf(s.fourier_type)) + "," + key(F::InitialT) + Quoted(shown_initial_t_) + "," +
               key(F::PenSize) + Quoted(cformat_int("%d", s.PenSize)) + "}}";
    }
    std::string ApplyDisplay(bool function, bool derivative, bool integral, bool grid, bool fourier, bool samples,
                             bool diff_error, int deriv_option, int integ_option, int form_option,
                             const std::string& initial_t, const std::string& pen) {
        if (map_.NumSamples() <= 0) return MessageJson(Message(msg::kDisplayNoFunction));
        Settings s = settings_;
        s.function = function, s.derivative = derivative, s.integral = integral, s.grid = grid;
        s.fourier = fourier, s.show_samples = samples, s.diff_error = diff_error;
        s.deriv_method = DerivativeMethodAt(deriv_option).value_or(s.deriv_method);
        s.integ_method = IntegralMethodAt(integ_option).value_or(s.integ_method);
        s.fourier_type = FourierFormAt(form_option).value_or(s.fourier_type);
        if (auto refusal = DisplayDescription().Refusal(DisplayField::PenSize, pen)) return MessageJson(refusal);
        s.PenSize = ReadPenSize(pen);
        // Left as shown, the field keeps the stored value, not its rounding.
        const std::optional<double> value = FieldValue(initial_t, shown_initial_t_, s.initial_t);
        double start = value.value_or(0.0), t_min = 0.0, t_max = 0.0;
        if (initial_t == shown_initial_t_ && !ValidStartT(map_, start, t_min, t_max)) start = c_atof(initial_t);
        if (!ValidStartT(map_, start, t_min, t_max) || !value) return MessageJson(InitialTimeMessage(t_min, t_max));
        s.initial_t = static_cast<float>(start);
        std::string told = "[";
        for (const Message& m : CorrectDisplaySettings(s, map_.Irregular(), map_.HasUndefined(), map_.IsPointList()))
            told += (told.size() > 1 ? "," : "") + MessageJson(m);
        history_.Record(Current());
        ApplySettings(s);
        ClearMode();
        columns_.Forget();
        Remember();
        return "{\"told\":" + told + "]}";
    }
    // Setup > Restore defaults, in one step that Undo takes back, as the
    // desktop's: the zero finder's choices, the first run's t range and
    // interval (a point list keeps its own), and the first run's display
    // settings fitted to the function. Remembered, so a reload reads them.
    void RestoreDefaults() {
        RestoreZeroDefaults(zero_);
        history_.Record(Current());
        const bool resample = DefaultsResample(map_, false);
        if (resample) {
            ClearMode();
            view_.Reset();
            SampleAtDefaultTRange(map_);
        }
        chosen_deriv_method_ = Settings{}.deriv_method;
        ApplySettings(DefaultSettingsFor(map_));
        if (resample) FuncChange();
        columns_.Forget();
        Remember();
    }

    // The wave dialog for a square (0) or triangular (1) wave, filled with
    // the last wave's values, and its OK with the four fields' texts.
    std::string WaveDialog(int type) {
        ClearMode();
        pending_wave_ = wave_;
        pending_wave_.type = type == 0 ? WaveType::Square : WaveType::Triangular;
        shown_wave_ = ShownWaveFields(pending_wave_);
        auto key = [](WaveField f) { return "\"" + std::to_string(static_cast<int>(f)) + "\":"; };
        return "{\"form\":" + FormJson(ErasedKeys(WaveDescription())) + ",\"values\":{" + key(WaveField::Heading) +
               Quoted(type == 0 ? kSquareWaveHeading : kTriangularWaveHeading) + "," + key(WaveField::Amplitude) +
               Quoted(shown_wave_[0]) + "," + key(WaveField::Period) + Quoted(shown_wave_[1]) + "," +
               key(WaveField::Phase) + Quoted(shown_wave_[2]) + "," + key(WaveField::Offset) + Quoted(shown_wave_[3]) +
               "}}";
    }
    std::string ApplyWave(const std::string& amplitude, const std::string& period, const std::string& phase,
                          const std::string& offset) {
        if (auto refusal = ReadWaveFields({amplitude, period, phase, offset}, shown_wave_, pending_wave_))
            return MessageJson(refusal);
        history_.Record(Current());
        wave_ = pending_wave_;
        map_.SetWave(wave_);
        FuncChange();
        return "null";
    }

    bool FourierShown() const { return settings_.fourier; }
    int FourierFormShown() const { return OptionOf(settings_.fourier_type); }

    // The zero-finding dialog's description, and its OK for a method by
    // number, the accuracy and the iterations: the refusal, or null once
    // clicks search for zeros.
    std::string ZeroDialog() {
        pending_zero_ = zero_;
        const ZeroSettings& z = zero_;
        auto key = [](ZeroField f) { return "\"" + std::to_string(static_cast<int>(f)) + "\":"; };
        const std::string fix = z.method == ZeroMethod::FixPoint && z.fix_name ? *z.fix_name : kNoFixText;
        return "{\"form\":" + FormJson(ErasedKeys(ZeroDescription())) + ",\"values\":{" + key(ZeroField::Method) +
               std::to_string(OptionOf(z.method)) + "," + key(ZeroField::Accuracy) +
               Quoted(cformat_int("%d", z.accuracy)) + "," + key(ZeroField::Iterations) +
               Quoted(cformat_int("%d", z.niter)) + "," + key(ZeroField::FixName) + Quoted(fix) + "}}";
    }
    std::string ZeroCommand() const { return MessageJson(ZeroCommandRefusal(map_)); }
    std::string ApplyZero(int method, const std::string& accuracy_text, const std::string& niter_text) {
        ZeroSettings z = pending_zero_;
        const std::optional<ZeroMethod> chosen = ZeroMethodAt(method);
        if (!chosen) return "null";
        z.method = *chosen;
        if (auto refusal = ReadAccuracy(accuracy_text, z.accuracy)) return MessageJson(refusal);
        if (auto refusal = ReadIterations(niter_text, z.niter)) return MessageJson(refusal);
        if (auto refusal = CheckZeroSettings(map_.IsPointList(), map_.HasUndefined(), z)) return MessageJson(refusal);
        ClearMode();
        zero_ = std::move(z);
        mode_ = MODE_ZERO;
        Remember();
        return "null";
    }
    // The Function button with the method chosen so far: the refusal when
    // it is not the fix-point method, else null and a keypad for fix(t).
    std::string ZeroFixButton(int method) const {
        if (ZeroMethodAt(method) != ZeroMethod::FixPoint) return MessageJson(Message(msg::kSelectUserDefined));
        return "null";
    }
    // What the fix(t) field shows with the method chosen so far.
    std::string ZeroFixName(int method) const {
        const bool named = ZeroMethodAt(method) == ZeroMethod::FixPoint && pending_zero_.fix_name;
        return named ? *pending_zero_.fix_name : std::string(kNoFixText);
    }

    // ---- the keypad (Define Function, and fix(t) of the zero dialog) ----

    // The keypad for f(t) (owner 1) or the zero dialog's fix(t) (owner 0),
    // starting from that formula: {"form", "values"}.
    std::string KeypadDialog(int owner) {
        keypad_owner_ = owner;
        if (owner == 1) {
            ClearMode();
            keypad_.Start(map_.Tokens(), map_.Name());
        } else {
            keypad_.Start(pending_zero_.fix_tokens, pending_zero_.fix_name);
        }
        FormSpec spec = ErasedKeys(KeypadDescription());
        const int display = static_cast<int>(KeypadField::Display);
        if (owner == 0)
            for (FormGroup& g : spec.groups)
                for (FormRow& r : g.rows)
                    for (const FormField& f : r.fields)
                        if (f.key == display) r.label = Tr(kFixFunctionLabel);
        return "{\"form\":" + FormJson(spec) + ",\"values\":{\"" + std::to_string(display) +
               "\":" + Quoted(keypad_.Name() ? *keypad_.Name() : std::string(" ")) + "}}";
    }
    // A key by its field's number: what the display shows then. The
    // Constant key opens the constant dialog instead ("const").
    std::string KeypadKey(int key) {
        const auto field = static_cast<KeypadField>(key);
        if (field == KeypadField::Clear) {
            keypad_.Clear();
            return " ";
        }
        if (field == KeypadField::Delete) {
            keypad_.Delete();
        } else if (const std::optional<LabelCode> code = TokenOf(field)) {
            if (*code == LabelCode::Const) return "const";
            keypad_.AddKey(*code);
        }
        return keypad_.Shown();
    }
    // The typed line, by Add or Enter: {"confirm": true} for Enter on a
    // blank line, else the refusal or {"shown": the display}.
    std::string KeypadTyped(const std::string& text, bool enter) {
        if (enter && EnterConfirms(text)) return "{\"confirm\":true}";
        const std::size_t before = keypad_.Tokens().size();
        if (auto refusal = keypad_.AddTyped(text)) return MessageJson(refusal);
        return keypad_.Tokens().size() == before ? "{}" : "{\"shown\":" + Quoted(keypad_.Shown()) + "}";
    }
    // OK: the refusal, or null once the owner has the formula.
    std::string ApplyKeypad() {
        if (auto refusal = keypad_.ConfirmRefusal()) return MessageJson(refusal);
        TokenList list;
        FuncText name;
        keypad_.TakeInto(list, name);
        if (keypad_owner_ == 0) {
            pending_zero_.SetList(std::move(list), std::move(name));
            return "null";
        }
        ClearMode();
        history_.Record(Current());
        map_.SetList(std::move(list), std::move(name));
        FuncChange();
        return "null";
    }
    // The constant dialog, its pi and e buttons' texts, and its OK.
    static std::string ConstantDialog() { return "{\"form\":" + FormJson(ErasedKeys(ConstantDescription())) + "}"; }
    static std::string ConstantButton(int key) {
        return static_cast<ConstantField>(key) == ConstantField::Pi ? PiKeyText() : EKeyText();
    }
    std::string ApplyConstant(const std::string& typed) {
        // The field holds as much as the desktop's.
        const std::string text = typed.substr(0, kConstantChars - 1);
        if (auto refusal = ConstantDescription().Refusal(ConstantField::Value, text)) return MessageJson(refusal);
        keypad_.AddConstant(text);
        return "null";
    }
    std::string KeypadShown() const { return keypad_.Shown(); }

    int Mode() const { return mode_; }
    void SetMode(int mode) {
        ClearMode();
        mode_ = mode;
    }
    void ClearModeCommand() { ClearMode(); }

    // The right button's report: on the last zero search, or on the tangent.
    std::string Report() const {
        if (mode_ == MODE_ZERO) {
            // The desktop's iteration table, as the text its Copy gives, with
            // the settled order under it.
            const IterationTable table =
                MakeIterationTable(map_.ZeroSequence(), zero_.accuracy, path_ && path_->converged);
            if (table.rows.empty()) return "null";
            return MessageJson(Message(IterationTableText(table) + "\n" + table.settled, Tr(kIterationTableTitle)));
        }
        if (mode_ == MODE_TANGENT && tangent_)
            return MessageJson(Message(TangentReport(tangent_->t, tangent_->y, tangent_gradient_, tangent_exact_),
                                       msg::kTangentCaption));
        return "null";
    }
    // Left and Right step through the iterates of the drawn path, Home and
    // End go to the first and the last: the readout, or null when the key is
    // not for the path (no path drawn).
    std::string IterateKey(const std::string& key) {
        if (mode_ != MODE_ZERO || !path_ || path_->points.empty()) return "null";
        const int last = static_cast<int>(path_->points.size()) - 1;
        int& k = path_->current;
        if (key == "ArrowRight")
            k = k < 0 ? 0 : std::min(k + 1, last);
        else if (key == "ArrowLeft")
            k = k < 0 ? last : std::max(k - 1, 0);
        else if (key == "Home")
            k = 0;
        else if (key == "End")
            k = last;
        else
            return "null";
        return Quoted(IterateReadout(*path_, k));
    }
    // View > Sample this view: the drawn t range becomes the axis range.
    std::string SampleView() {
        if (map_.IsPointList()) return MessageJson(Message(msg::kAxeTUserDefined));
        if (!map_.FunctionDefined()) return MessageJson(Message(msg::kNoFunction));
        const PlotGeometry g = Geometry();
        if (!CheckNewRange(map_, g.min_t, g.max_t, AXIS_T)) return MessageJson(Message(msg::kTooManyOrFewPoints));
        history_.Record(Current());
        view_.Reset();
        map_.SetTRange({g.min_t, g.max_t});
        KeepInitialTInside(settings_, g.min_t, g.max_t, map_.Limits().t_inc);
        map_.CalcFunc();
        FuncChange();
        return "null";
    }
    // Help > Exercises: one of them at random, as at the desktop's start.
    static std::string Exercise() {
        const kurvelon::Exercise& e = Exercises()[ProblemIndexFromRandom(RandomProblemNumber())];
        return MessageJson(Message(e.text, e.title));
    }

    // ---- the keyboard cursor on the plot ----

    // The plot's focus: on first getting it the cursor goes to the middle of
    // the drawn t range, on the first shown curve.
    void SetCursor(bool focus) {
        cursor_ = focus;
        const int n = map_.NumSamples();
        if (!focus || !map_.FunctionDefined() || n <= 0 || ShownCurves().empty()) return;
        cursor_curve_ = *CursorCurve();
        if (cursor_sample_ < 0 || cursor_sample_ >= n) {
            const PlotGeometry g = Geometry();
            const std::span<const double> t = map_.Times();
            cursor_sample_ =
                static_cast<int>(std::lower_bound(t.begin(), t.end(), (g.min_t + g.max_t) / 2) - t.begin());
            cursor_sample_ = std::clamp(cursor_sample_, 0, n - 1);
        }
    }
    // A key on the plot, as the desktop's plot takes it: Left/Right a sample
    // (Shift ten), Up/Down the next curve, Enter a click at the cursor, the
    // context-menu key (or Shift+F10) the report, +/- zoom about it, Ctrl
    // with an arrow pans. "" when the key is not the plot's, else
    // {"status": the readout, "message": a message box or null}.
    std::string CursorKey(const std::string& key, bool shift, bool control) {
        const int n = map_.NumSamples();
        if (!map_.FunctionDefined() || n <= 0) return "";
        if (cursor_sample_ < 0 || cursor_sample_ >= n) SetCursor(true);
        const std::optional<Point> at = CursorPoint();
        if (!at) return "";
        const PlotGeometry g = Geometry();
        const ViewRange drawn{g.min_t, g.max_t, g.min_y, g.max_y};
        std::string message = "null";
        if (control) {
            constexpr double kPanPart = 0.1;
            double dt = 0, dy = 0;
            if (key == "ArrowLeft")
                dt = -kPanPart * (g.max_t - g.min_t);
            else if (key == "ArrowRight")
                dt = kPanPart * (g.max_t - g.min_t);
            else if (key == "ArrowDown")
                dy = -kPanPart * (g.max_y - g.min_y);
            else if (key == "ArrowUp")
                dy = kPanPart * (g.max_y - g.min_y);
            else
                return "";
            view_.PanFrom(drawn, dt, dy);
        } else if (key == "ArrowLeft" || key == "ArrowRight") {
            cursor_sample_ = std::clamp(cursor_sample_ + (shift ? 10 : 1) * (key == "ArrowLeft" ? -1 : 1), 0, n - 1);
        } else if (key == "ArrowUp" || key == "ArrowDown") {
            const std::vector<Curve> shown = ShownCurves();
            const auto count = static_cast<long>(shown.size());
            const long i = std::find(shown.begin(), shown.end(), *CursorCurve()) - shown.begin();
            cursor_curve_ = shown[static_cast<std::size_t>((i + (key == "ArrowUp" ? count - 1 : 1)) % count)];
        } else if (key == "Enter") {
            message = ClickAt(at->t, at->y);
        } else if (key == "ContextMenu" || (key == "F10" && shift)) {
            message = Report();
        } else if (key == "+" || key == "=" || key == "-") {
            view_.ZoomAbout(drawn, at->t, at->y, key == "-" ? -1 : 1, true, true);
        } else {
            return "";
        }
        return "{\"status\":" + Quoted(CursorText()) + ",\"message\":" + message + "}";
    }
    std::string CursorText() const {
        const std::optional<Point> p = cursor_ ? CursorPoint() : std::nullopt;
        return p ? cformat_dd("t = %.4g   y = %.4g", p->t, p->y) : "";
    }

    // ---- the transform ----

    // The Fourier panel's values in the settings' form: [[f, a, b], ...].
    std::string FourierTable() {
        if (map_.NumSamples() <= 0 || !settings_.fourier) return "[]";
        const Settings& s = settings_;
        if (!CalcFourierForForm(map_, s)) return MessageJson(Message(msg::kFourierNoMemory));
        const auto& values = s.fourier_type == FourierForm::AmplitudePhase ? map_.FourierPolar() : map_.Fourier();
        std::string out = "[";
        for (int k = 0; k < map_.FourierCount() && k < static_cast<int>(values.size()); ++k)
            out += (k ? ",[" : "[") + Number(map_.FourierFrequency(k)) + "," + Number(values[k].real()) + "," +
                   Number(values[k].imag()) + "]";
        return out + "]";
    }
    // The Fourier panel's picture of the last FourierTable, drawn by the
    // desktop's Fourier window code, with its explanation.
    void DrawFourier(int width, int height, double scale, bool explain) {
        FourierView view;
        TakeArrays(view, ArraysOf(map_, settings_));
        view.explain = explain;
        if (explain) view.explanation = ExplanationOf(view);
        CanvasDC dc(width, height, scale);
        PaintFourier(view, dc, Rect{0, 0, width, height});
    }

    // ---- files ----

    // File > Save of a curve (SavedCurve by number, 3 for the zero
    // sequence): the refusal, or {"text": the file's contents} as the
    // desktop writes them.
    std::string SaveCurve(int which) const {
        const bool zeros = which == 3;
        const SavedCurve curve = static_cast<SavedCurve>(zeros ? 0 : which);
        if (auto refusal = zeros ? SaveZeroRefusal(map_) : SaveRefusal(map_, settings_, curve))
            return MessageJson(refusal);
        return "{\"text\":" + Quoted(FormatPointLines(zeros ? CollectZeroSequence(map_) : CollectCurve(map_, curve))) +
               "}";
    }

    // What the plot shows, in words, for the page's live description.
    std::string Describe() const {
        if (!Drawable()) return std::string(kEmptyLine1);
        const PlotGeometry g = Geometry();
        return FunctionLabel(map_, wave_) + cformat(", t from %g", g.min_t) + cformat(" to %g", g.max_t) +
               cformat(", y from %g", g.min_y) + cformat(" to %g", g.max_y) +
               cformat_int(", %d samples", map_.NumSamples());
    }
    static std::string About() { return MessageJson(Message(AboutText(), AboutCaption())); }

private:
    struct Snapshot {
        SampledFunction map;
        Settings settings;
        WaveValues wave;
    };

    Snapshot Current() const { return Snapshot{map_, settings_, wave_}; }
    bool Step(std::optional<Snapshot> s) {
        if (!s) return false;
        ClearMode();
        map_ = std::move(s->map);
        settings_ = s->settings;
        chosen_deriv_method_ = settings_.deriv_method;
        wave_ = s->wave;
        found_zero_.reset();
        columns_.Forget();
        Remember();
        return true;
    }

    // Adopting new display settings, as the desktop's window does.
    void ApplySettings(const Settings& s) {
        const Settings old = settings_;
        settings_ = s;
        chosen_deriv_method_ = settings_.deriv_method;
        ComputeChangedCurves(map_, old, settings_);
        if (ShownCurvesChanged(old, settings_) && FitYAxisToShownCurves(map_, settings_)) view_.Reset();
        if (settings_.fourier && settings_.fourier_type == FourierForm::AmplitudePhase &&
            old.fourier_type != settings_.fourier_type)
            WidenFAxisForPhase(map_);
    }

    // What the desktop does after every change of the function.
    void FuncChange() {
        // A correction made for an earlier function does not outlive it.
        settings_.deriv_method = chosen_deriv_method_;
        CorrectSettingsForFunction(map_, settings_);
        KeepInitialTInsideSamples(settings_, map_);
        ComputeCurves(map_, settings_);
        view_.Reset();
        found_zero_.reset();
        columns_.Forget();
    }

    // Kept after every change: a page may be closed at any moment.
    void Remember() {
        Settings kept = settings_;
        kept.deriv_method = chosen_deriv_method_;  // the choice, not its correction for this function
        SaveDisplaySettings(store_, kept);
        SaveZeroSettings(store_, zero_);
        SaveTRange(store_, map_);
    }

    void ClearMode() {
        mode_ = MODE_NONE;
        tangent_.reset();
        points_.clear();
        path_.reset();
        first_point_.reset();
    }

    bool Drawable() const { return map_.FunctionDefined() && map_.NumSamples() > 0; }
    PlotGeometry Geometry() const {
        return GetScaleAndLimits(Rect{0, 0, width_, height_}, map_, view_.Active() ? &*view_.Range() : nullptr);
    }

    // The cursor's curve, or the first shown when the Display dialog has hidden it.
    std::optional<Curve> CursorCurve() const {
        const std::vector<Curve> shown = ShownCurves();
        if (shown.empty()) return std::nullopt;
        return std::find(shown.begin(), shown.end(), cursor_curve_) == shown.end() ? shown.front() : cursor_curve_;
    }
    std::optional<Point> CursorPoint() const {
        const int n = map_.NumSamples();
        if (!map_.FunctionDefined() || n <= 0 || cursor_sample_ < 0) return std::nullopt;
        const std::optional<Curve> curve = CursorCurve();
        if (!curve) return std::nullopt;
        const std::span<const double> values = *curve == Curve::Derivative ? map_.DerivativeValues()
                                               : *curve == Curve::Integral ? map_.IntegralValues()
                                                                           : map_.Values();
        const auto k = static_cast<std::size_t>(std::min(cursor_sample_, n - 1));
        if (k >= values.size() || k >= map_.Times().size()) return std::nullopt;
        return Point(map_.Times()[k], values[k]);
    }

    GraphScene Scene() const {
        const Pen pen{settings_.PenSize, kFunctionColour}, deriv{settings_.PenSize, kDerivColour},
            integ{settings_.PenSize, kIntegColour};
        return GraphScene{.map = map_,
                          .settings = settings_,
                          .wave = wave_,
                          .points = points_,
                          .mode = mode_,
                          .tangent = tangent_ ? &*tangent_ : nullptr,
                          .tangentGradient = tangent_gradient_,
                          .pens = {.function = pen, .derivative = deriv, .integral = integ},
                          .view = view_.Active() ? &*view_.Range() : nullptr,
                          .zero = found_zero_ ? &*found_zero_ : nullptr,
                          .path = path_ ? &*path_ : nullptr};
    }

    std::vector<Curve> ShownCurves() const {
        std::vector<Curve> shown;
        if (settings_.function) shown.push_back(Curve::Function);
        if (settings_.derivative) shown.push_back(Curve::Derivative);
        if (settings_.integral) shown.push_back(Curve::Integral);
        return shown;
    }

    std::string ClickAt(double t, double y) {
        if (mode_ == MODE_DISPLAY) {
            Point p(t, y);
            double gradient = 0;
            if (map_.NearestCurve(p, ShownCurves(), settings_.deriv_method, gradient)) points_.push_back(p);
            return "null";
        }
        if (mode_ == MODE_TANGENT) {
            Point p(t, y);
            double gradient = 0;
            const std::optional<Curve> curve = map_.NearestCurve(p, ShownCurves(), settings_.deriv_method, gradient);
            if (!curve) return "null";
            tangent_ = p;
            tangent_gradient_ = gradient;
            tangent_exact_ = map_.ExactGradient(*curve);
            return "null";
        }
        if (mode_ != MODE_ZERO) return "null";
        ZeroResult result;
        if (zero_.method == ZeroMethod::Newton) {
            result = map_.Newton(t, zero_.accuracy, zero_.niter);
        } else if (zero_.method == ZeroMethod::Bisection) {
            if (!first_point_) {
                first_point_ = Point(t, map_.Findy(t));
                return "null";
            }
            const Point first = *first_point_;
            first_point_.reset();
            if (!OppositeSigns(first.y, map_.Findy(t))) return MessageJson(Message(msg::kBisectionSigns));
            result = map_.Bisection(first.t, t, zero_.accuracy, zero_.niter);
        } else {
            result = map_.FixPoint(t, zero_.fix_tokens, zero_.accuracy, zero_.niter);
        }
        path_ = MakeIterationPath(zero_.method, map_.ZeroSequence(), zero_, result.zero.has_value());
        path_->params = map_.Params();
        Message m = ZeroResultMessage(ZeroMethodName(zero_.method, zero_.fix_name), result);
        if (result.zero) {
            found_zero_ = *result.zero;
            const PlotGeometry g = Geometry();
            const Point& p = *result.zero;
            if (p.t < g.min_t || p.t > g.max_t || p.y < g.min_y || p.y > g.max_y)
                m.text += std::string("\n") + msg::kZeroOutsideView;
        }
        return MessageJson(m);
    }

    LocalStore store_;
    SampledFunction map_ = MakeDefaultFunction();
    Settings settings_;
    DerivativeMethod chosen_deriv_method_ = Settings{}.deriv_method;
    WaveValues wave_;
    ZeroSettings zero_;
    PointList points_;
    int mode_ = MODE_NONE;
    PlotView view_;
    PlotDrag drag_;
    History<Snapshot> history_;
    ColumnCache columns_;
    std::optional<Point> found_zero_, first_point_, tangent_;
    double tangent_gradient_ = 0;
    bool tangent_exact_ = false;
    std::optional<IterationPath> path_;
    bool cursor_ = false;
    int cursor_sample_ = -1;
    Curve cursor_curve_ = Curve::Function;
    int width_ = 1, height_ = 1;
    std::string shown_initial_t_;
    WaveValues pending_wave_;
    WaveFieldTexts shown_wave_;
    ZeroSettings pending_zero_;
    KeypadFormula keypad_;
    int keypad_owner_ = 1;
};

std::string Menu() { return MenuJson(MainMenu()); }

// For bench/web_transform.mjs: the engine's transform of n samples of the
// signal bench/transform_bench.cpp transforms, in the page's own module;
// the best of `rounds` runs, in milliseconds (-1 when it fails).
double TransformMilliseconds(int n, int rounds) {
    std::vector<double> x(static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double t = static_cast<double>(k) * 0.001;
        x[k] = std::sin(2 * t) + 0.3 * std::cos(17 * t);
    }
    double best = -1;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const auto values = find_ft(x, 1.0, 0.001);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!values || values->size() != TransformLength(x.size())) return -1;
        if (best < 0 || ms < best) best = ms;
    }
    return best;
}

}  // namespace kurvelon::web

EMSCRIPTEN_BINDINGS(kurvelon) {
    using kurvelon::web::Page;
    emscripten::function("menu", &kurvelon::web::Menu);
    emscripten::function("transformMilliseconds", &kurvelon::web::TransformMilliseconds);
    emscripten::class_<Page>("Page")
        .constructor<>()
        .function("typeFormula", &Page::TypeFormula)
        .function("openPointFile", &Page::OpenPointFile)
        .function("name", &Page::Name)
        .function("draw", &Page::Draw)
        .function("exportSvg", &Page::ExportSvg)
        .function("cobwebShown", &Page::CobwebShown)
        .function("drawCobweb", &Page::DrawCobweb)
        .function("cobwebSummary", &Page::CobwebSummary)
        .function("position", &Page::Position)
        .function("wheel", &Page::Wheel)
        .function("press", &Page::Press)
        .function("move", &Page::Move)
        .function("release", &Page::Release)
        .function("resetView", &Page::ResetView)
        .function("undo", &Page::Undo)
        .function("redo", &Page::Redo)
        .function("canUndo", &Page::CanUndo)
        .function("canRedo", &Page::CanRedo)
        .function("axisDialog", &Page::AxisDialog)
        .function("applyAxis", &Page::ApplyAxis)
        .function("axisCommand", &Page::AxisCommand)
        .function("intervalCommand", &Page::IntervalCommand)
        .class_function("intervalBox", &Page::IntervalBox)
        .function("interval", &Page::Interval)
        .function("applyInterval", &Page::ApplyInterval)
        .function("displayDialog", &Page::DisplayDialog)
        .function("applyDisplay", &Page::ApplyDisplay)
        .function("restoreDefaults", &Page::RestoreDefaults)
        .function("waveDialog", &Page::WaveDialog)
        .function("applyWave", &Page::ApplyWave)
        .function("fourierShown", &Page::FourierShown)
        .function("fourierFormShown", &Page::FourierFormShown)
        .function("zeroDialog", &Page::ZeroDialog)
        .function("zeroCommand", &Page::ZeroCommand)
        .function("applyZero", &Page::ApplyZero)
        .function("zeroFixButton", &Page::ZeroFixButton)
        .function("zeroFixName", &Page::ZeroFixName)
        .function("keypadDialog", &Page::KeypadDialog)
        .function("keypadKey", &Page::KeypadKey)
        .function("keypadTyped", &Page::KeypadTyped)
        .function("applyKeypad", &Page::ApplyKeypad)
        .function("keypadShown", &Page::KeypadShown)
        .class_function("constantDialog", &Page::ConstantDialog)
        .class_function("constantButton", &Page::ConstantButton)
        .function("applyConstant", &Page::ApplyConstant)
        .function("mode", &Page::Mode)
        .function("setMode", &Page::SetMode)
        .function("clearMode", &Page::ClearModeCommand)
        .function("setCursor", &Page::SetCursor)
        .function("cursorKey", &Page::CursorKey)
        .function("cursorText", &Page::CursorText)
        .function("fourierTable", &Page::FourierTable)
        .function("drawFourier", &Page::DrawFourier)
        .function("saveCurve", &Page::SaveCurve)
        .function("report", &Page::Report)
        .function("iterateKey", &Page::IterateKey)
        .function("sampleView", &Page::SampleView)
        .class_function("exercise", &Page::Exercise)
        .function("describe", &Page::Describe)
        .class_function("about", &Page::About);
}
