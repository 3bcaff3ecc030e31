#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <ostream>
#include <span>

#include "app/convergencereport.h"
#include "app/parameters.h"
#include "app/pointfile.h"
#include "cli/cli.h"
#include "engine/differror.h"
#include "engine/errorstudy.h"
#include "engine/fftinfo.h"
#include "engine/fftw_transform.h"
#include "expr/cformat.h"
#include "expr/formula.h"

namespace kurvelon::cli {

namespace {

// Only writes the message, so it also serves for corrections after which the command goes on.
// Refuse adds the exit code.
void Tell(Session& s, const Message& m) { *s.err << m.caption << ": " << m.text << "\n"; }

// A numeric option's value; the argument parser has refused every text that
// is not a number.
double Number(const std::string& text) { return ReadFieldNumber(text).value_or(0.0); }

// Exit code 2, for a value the parser let through but the command cannot use; Refuse gives 1.
int UsageError(Session& s, const std::string& why) {
    *s.err << "kurvelon-cli: " << why << "\n";
    return kExitUsage;
}

// What the main window does after every change of the function, without a
// Fourier window (the batch tool opens none until a command asks for it).
// A command that prints leaves out the derivative the settings show (the
// derivative command computes it once its method is settled).
void FuncChange(Session& s) {
    CorrectSettingsForFunction(s.map, s.settings);
    KeepInitialTInsideSamples(s.settings, s.map);
    Settings computed = s.settings;
    if (s.only_printed) computed.derivative = false;
    ComputeCurves(s.map, computed);
}

// The derivative the settings ask for, where confirming the Display dialog
// did not compute it (it was on before, with the same method).
void EnsureDerivative(Session& s) {
    if (s.settings.derivative &&
        s.map.DerivativeValues().size() != static_cast<std::size_t>(std::max(s.map.NumSamples(), 0)))
        s.map.CalcDerivative(s.settings.deriv_method);
}

// Hands the writer's blocks to the output stream. Standard output takes each
// block with one write, past its stream's small buffer (flushed first, so
// that the order of the text stays).
BlockWriter::Sink StreamSink(std::ostream& out) {
    if (&out == &std::cout)
        return [](const char* data, std::size_t size) {
            if (!std::cout.flush()) return false;
            while (size > 0) {
                const ssize_t n = ::write(STDOUT_FILENO, data, size);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    std::cout.setstate(std::ios::badbit);
                    return false;
                }
                data += n;
                size -= static_cast<std::size_t>(n);
            }
            return true;
        };
    return [&out](const char* data, std::size_t size) {
        out.write(data, static_cast<std::streamsize>(size));
        return !out.bad();
    };
}

// A formula typed as text, turned into keypad keys and validated as the
// keypad's OK does (the reader does both).
std::optional<Message> ReadFormula(const std::string& text, TokenList& tokens, std::string& display) {
    TypedFormula f = LexFormula(text);
    if (!f.ok) return Message(f.error, Tr(msg::kInvalidFunction.caption));
    tokens = std::move(f.tokens);
    display = std::move(f.display);
    return std::nullopt;
}

// The t-axis window and the sampling-interval box, in the order the batch
// tool checks them.
int ApplyRange(Session& s, const Arguments& a) {
    bool range = a.Has("t-min") || a.Has("t-max");
    bool interval_given = a.Has("t-inc");
    if (a.Has("points")) {
        if (range) return Refuse(s, msg::kAxeTUserDefined);
        if (interval_given) return Refuse(s, msg::kSampleIntUserDefined);
        return kExitOk;
    }
    double interval = interval_given ? Number(a.Get("t-inc")) : s.map.Limits().t_inc;
    if (range) {
        double min_val = 0, max_val = 0;
        SampledFunction probe = s.map;
        probe.SetInterval(interval);
        if (auto refusal = CheckRangeFields(probe, a.Get("t-min", "-5"), a.Get("t-max", "5"), AXIS_T, min_val, max_val))
            return Refuse(s, *refusal);
        s.map.SetTRange({min_val, max_val});
        KeepInitialTInside(s.settings, min_val, max_val, interval);
    }
    if (interval_given) {
        if (auto refusal = IntervalRefusal(s.map, interval)) return Refuse(s, *refusal);
        s.map.SetInterval(interval);
    }
    return kExitOk;
}

int DefineFunction(Session& s, const Arguments& a) {
    if (a.Has("formula")) {
        TokenList tokens;
        std::string display;
        if (auto refusal = ReadFormula(a.Get("formula"), tokens, display)) return Refuse(s, *refusal);
        // The parse has checked every --param.
        ParamValues values = kDefaultParamValues;
        std::string why;
        for (const std::string& p : a.params)
            if (const auto set = ReadParamAssignment(p, &why))
                values[static_cast<std::size_t>(set->index)] = set->value;
        s.map.SetParams(values);
        s.map.SetList(std::move(tokens), display);
    } else if (a.Has("square") || a.Has("triangle")) {
        bool square = a.Has("square");
        const std::vector<std::string> parts = WaveParts(a.Get(square ? "square" : "triangle"));
        if (parts.size() != 4) return UsageError(s, Tr("a wave needs four values A,P,PH,OFF"));
        WaveValues w = s.wave;
        w.type = square ? WaveType::Square : WaveType::Triangular;
        w.amplitude = Number(parts[0]);
        w.period = Number(parts[1]);
        w.phase = Number(parts[2]);
        w.offset = Number(parts[3]);
        if (auto refusal = CheckWave(w.amplitude, w.period)) return Refuse(s, *refusal);
        s.wave = w;
        s.map.SetWave(w);
    } else {
        PointColumnsResult file = ReadPointColumns(a.Get("points"));
        if (file.refusal) return Refuse(s, *file.refusal);
        try {
            s.map.DefineFunc(std::move(file.t), std::move(file.y));
            FuncChange(s);
        } catch (const std::bad_alloc&) {
            return Refuse(s, msg::kFileTooBig);
        }
        return kExitOk;
    }
    FuncChange(s);
    return kExitOk;
}

int PrintCurve(Session& s, SavedCurve tosave) {
    if (auto refusal = SaveRefusal(s.map, s.settings, tosave)) return Refuse(s, *refusal);
    const auto [t, values] = CurveSamples(s.map, tosave);
    BlockWriter out(StreamSink(*s.out));
    WritePointLines(t, values, out);
    return kExitOk;
}

int CommandKeys(Session& s) {
    const std::string display = s.map.Name().value_or(std::string());
    std::string line;
    for (const std::string& key : SplitKeyTexts(s.map.Tokens(), display)) {
        if (!line.empty()) line += ' ';
        line += key;
    }
    *s.out << line << "\n" << display << "\n";
    return kExitOk;
}

// The curve commands' common start: the function must have samples to save,
// then the Display dialog is confirmed with the command's settings.
template <class Change>
int ConfirmCurve(Session& s, const Arguments& a, Change change) {
    if (auto refusal = SaveRefusal(s.map, s.settings, SavedCurve::Function)) return Refuse(s, *refusal);
    Settings wanted = s.settings;
    change(wanted);
    return ConfirmDisplay(s, wanted, InitialTText(s, a));
}

// The error study's table: a heading, then per step h the two methods'
// |error| and their local slopes ("-" where there is none).
int PrintErrorStudy(Session& s, const ErrorStudy& study, const char* exact, const char* first, const char* second) {
    auto field = [](const std::optional<double>& v) { return v ? cformat("%.6g", *v) : std::string("-"); };
    *s.out << "# " << exact << " = " << cformat("%.17g", study.exact) << "\n# h  |error| " << first << "  |error| "
           << second << "  slope " << first << "  slope " << second << "\n";
    for (const StudyRow& r : study.rows)
        *s.out << cformat("%.6g", r.h) << "  " << field(r.error[0]) << "  " << field(r.error[1]) << "  "
               << field(r.slope[0]) << "  " << field(r.slope[1]) << "\n";
    return kExitOk;
}

int CommandDerivative(Session& s, const Arguments& a) {
    if (a.Has("error-study")) {
        const auto study = StudyDerivativeError(s.map, Number(a.Get("error-study")));
        if (!study) return Refuse(s, Message(msg::kErrorNeedsKeypad));
        const std::string exact = "f'(" + cformat("%g", study->t) + ")";
        return PrintErrorStudy(s, *study, exact.c_str(), "forward", "central");
    }
    if (int rc = ConfirmCurve(s, a, [&a](Settings& w) {
            w.derivative = true;
            w.deriv_method = DerivativeMethodNamed(a.Get("method", "exact"));
        }))
        return rc;
    if (a.flags.count("error")) {
        const auto error = FindDifferenceError(s.map, s.settings.deriv_method);
        if (!error) return Refuse(s, Message(msg::kErrorNeedsKeypad));
        // Written as the curves are, so that close t values stay apart.
        BlockWriter out(StreamSink(*s.out));
        WritePointLines(std::span(s.map.Times()).first(std::min(s.map.Times().size(), error->values.size())),
                        error->values, out);
        return kExitOk;
    }
    EnsureDerivative(s);
    return PrintCurve(s, SavedCurve::Derivative);
}

int CommandIntegral(Session& s, const Arguments& a) {
    if (int rc = ConfirmCurve(s, a, [&a](Settings& w) {
            w.integral = true;
            w.integ_method = IntegralMethodNamed(a.Get("method", "trapezoidal"));
        }))
        return rc;
    if (a.Has("error-study")) {
        if (s.map.Tokens().empty()) return Refuse(s, Message(msg::kStudyNeedsKeypad));
        const auto study = StudyIntegralError(s.map, s.settings.initial_t, Number(a.Get("error-study")));
        if (!study) return Refuse(s, Message(msg::kStudyNeedsDistance));
        const std::string exact = cformat_any(Tr("integral from %s to %s"), cformat("%g", study->from).c_str(),
                                              cformat("%g", study->t).c_str());
        return PrintErrorStudy(s, *study, exact.c_str(), "trapezoidal", "simpson");
    }
    return PrintCurve(s, SavedCurve::Integral);
}

int CommandFourier(Session& s, const Arguments& a) {
    if (int rc = ConfirmCurve(s, a, [&a](Settings& w) {
            w.fourier = true;
            w.fourier_type =
                a.Get("form", "real-imag") == "amp-phase" ? FourierForm::AmplitudePhase : FourierForm::RealImaginary;
        }))
        return rc;
    // A transform the corrections switched off was refused by their message.
    if (!s.settings.fourier) return kExitRefused;
    if (a.Has("plot")) return RunFourierPlot(s, a);
    const SampledFunction& m = s.map;
    const auto& values = s.settings.fourier_type == FourierForm::AmplitudePhase ? m.FourierPolar() : m.Fourier();
    if (a.flags.count("explain"))
        for (const std::string& line : ExplainLines(ExplainTransform(m.NumSamples(), m.FourierInterval())))
            *s.out << "# " << line << "\n";
    BlockWriter out(StreamSink(*s.out));
    for (int k = 0; k < m.FourierCount() && k < static_cast<int>(values.size()); ++k) {
        char* p = out.Reserve(3 * BlockWriter::kNumberRoom + 13);
        p = BlockWriter::PutG(p, m.FourierFrequency(k), 14);
        std::memcpy(p, "      ", 6);
        p = BlockWriter::PutG(p + 6, values[k].real(), 14);
        std::memcpy(p, "      ", 6);
        p = BlockWriter::PutG(p + 6, values[k].imag(), 14);
        *p++ = '\n';
        out.Advance(p);
    }
    out.Text("# F-axis ");
    out.G(m.Limits().min_amp, 14);
    out.Char(' ');
    out.G(m.Limits().max_amp, 14);
    out.Char('\n');
    return kExitOk;
}

int CommandZero(Session& s, const Arguments& a) {
    if (auto refusal = ZeroCommandRefusal(s.map)) return Refuse(s, *refusal);
    ZeroSettings z = s.zero;
    z.method = ZeroMethodNamed(a.Get("method", "newton"));
    if (a.Has("fix")) {
        TokenList tokens;
        std::string display;
        if (auto refusal = ReadFormula(a.Get("fix"), tokens, display)) return Refuse(s, *refusal);
        z.SetList(std::move(tokens), display);
    }
    if (auto refusal = ReadAccuracy(a.Get("accuracy", "4"), z.accuracy)) return Refuse(s, *refusal);
    if (auto refusal = ReadIterations(a.Get("niter", "100"), z.niter)) return Refuse(s, *refusal);
    if (auto refusal = CheckZeroSettings(s.map.IsPointList(), s.map.HasUndefined(), z)) return Refuse(s, *refusal);

    const double start = Number(a.Get("start"));
    const double start2 = Number(a.Get("start2", "0"));

    ZeroResult result;
    switch (z.method) {
    case ZeroMethod::Newton: result = s.map.Newton(start, z.accuracy, z.niter); break;
    case ZeroMethod::Bisection:
        if (!OppositeSigns(s.map.Findy(start), s.map.Findy(start2))) return Refuse(s, msg::kBisectionSigns);
        result = s.map.Bisection(start, start2, z.accuracy, z.niter);
        break;
    default: result = s.map.FixPoint(start, z.fix_tokens, z.accuracy, z.niter); break;
    }
    s.zero = z;
    *s.out << ZeroResultMessage(ZeroMethodName(z.method, z.fix_name), result).text << "\n";
    if (a.flags.count("convergence")) {
        const Convergence c = AnalyseConvergence(s.map.ZeroSequence());
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            *s.out << ConvergenceLine(static_cast<int>(i) + 1, s.map.ZeroSequence()[i], c.rows[i]) << "\n";
        *s.out << OrderLine(c, result.zero.has_value()) << "\n";
    } else {
        BlockWriter out(StreamSink(*s.out));
        int number = 0;
        for (const Point& p : s.map.ZeroSequence()) WriteSequenceLine(out, ++number, p);
    }
    return result.zero ? kExitOk : kExitRefused;
}

}  // namespace

int Refuse(Session& s, const Message& m) {
    Tell(s, m);
    return kExitRefused;
}

// Confirms the Display dialog with `wanted` as the user left it: the initial t
// field is read back, the corrections are made (their messages go to the
// error stream) and the settings are adopted as ReSet adopts them.
int ConfirmDisplay(Session& s, Settings wanted, const std::string& initial_t_text) {
    if (auto refusal = CheckPenSize(wanted.PenSize)) return Refuse(s, *refusal);
    double t_min = 0, t_max = 0;
    // The field as the dialog fills it keeps the stored value exactly.
    const std::optional<double> initial_t =
        FieldValue(initial_t_text, cformat("%9.2g", s.settings.initial_t), s.settings.initial_t);
    if (!ValidStartT(s.map, initial_t.value_or(0.0), t_min, t_max) || !initial_t)
        return Refuse(s, InitialTimeMessage(t_min, t_max));
    wanted.initial_t = static_cast<float>(*initial_t);
    for (const Message& m :
         CorrectDisplaySettings(wanted, s.map.Irregular(), s.map.HasUndefined(), s.map.IsPointList()))
        Tell(s, m);
    Settings old = s.settings;
    s.settings = wanted;
    ComputeChangedCurves(s.map, old, wanted);
    if (ShownCurvesChanged(old, wanted)) FitYAxisToShownCurves(s.map, wanted);
    if (wanted.fourier && !old.fourier && s.map.NumSamples() != 0) {
        // A printing command keeps only the form it prints.
        const SampledFunction::FourierArrays arrays = !s.only_printed ? SampledFunction::FourierArrays::All
                                                      : wanted.fourier_type == FourierForm::AmplitudePhase
                                                          ? SampledFunction::FourierArrays::Polar
                                                          : SampledFunction::FourierArrays::Rectangular;
        if (!CalcFourierForForm(s.map, wanted, arrays)) return Refuse(s, msg::kFourierNoMemory);
        // Nothing transforms again: the plan's tables go before the output.
        if (s.only_printed) ReleaseFftwPlans();
    }
    return kExitOk;
}

std::string InitialTText(const Session& s, const Arguments& a) {
    // The format must stay the same as the one ConfirmDisplay compares with. A stored 0.123 shows
    // as 0.12 in both places, so the field counts as unedited and 0.123 is kept instead of 0.12.
    return a.Has("initial-t") ? a.Get("initial-t") : cformat("%9.2g", s.settings.initial_t);
}

// The argument parser has checked the names, so every lookup finds one.
DerivativeMethod DerivativeMethodNamed(const std::string& name) {
    return ChoiceNamed(kDerivativeMethodNames, name).value();
}

IntegralMethod IntegralMethodNamed(const std::string& name) { return ChoiceNamed(kIntegralMethodNames, name).value(); }

ZeroMethod ZeroMethodNamed(const std::string& name) { return ChoiceNamed(kZeroMethodNames, name).value(); }

int Run(const Arguments& a, std::ostream& out, std::ostream& err) {
    Session s;
    s.out = &out;
    s.err = &err;
    // A drawing needs every form of the transform: the picture chooses one.
    s.only_printed = a.command != "plot" && !a.Has("plot");
    if (int rc = ApplyRange(s, a)) return rc;
    if (int rc = DefineFunction(s, a)) return rc;
    if (a.command == "keys") return CommandKeys(s);
    if (a.command == "sample") return PrintCurve(s, SavedCurve::Function);
    if (a.command == "derivative") return CommandDerivative(s, a);
    if (a.command == "integral") return CommandIntegral(s, a);
    if (a.command == "fourier") return CommandFourier(s, a);
    if (a.command == "zero") return CommandZero(s, a);
    return RunPlot(s, a);
}

#ifndef KURVELON_WITH_PLOT
int RunPlot(Session& s, const Arguments&) { return UsageError(s, Tr("this build has no plot command")); }
int RunFourierPlot(Session& s, const Arguments&) { return UsageError(s, Tr("this build has no fourier --plot")); }
#endif

}  // namespace kurvelon::cli
