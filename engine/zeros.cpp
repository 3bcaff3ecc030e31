// Zero finding: Newton-Raphson, bisection and a user-defined fix point.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "engine/sampled_function.h"

namespace kurvelon {

namespace {

constexpr double DIVERGED = 1e100;
constexpr double SMALL = 1e-9;

double Tolerance(int accuracy) { return std::pow(10.0, -accuracy) * 0.5; }

// Relative change, absolute near zero.
double Change(double nextt, double oldt) {
    if (std::fabs(nextt) > SMALL) return std::fabs((nextt - oldt) / nextt);
    return std::fabs(nextt - oldt);
}

// An iterate at or beyond 1e100 has diverged; so has one that is not a
// number, which would otherwise pass every magnitude test and could be
// returned as a zero.
bool Diverged(double t) { return !(std::fabs(t) < DIVERGED); }

// A search has converged once the tolerance test passed twice: the flag
// flips on every pass, and the run stops before the next step once it is
// back to false.
struct ToleranceTest {
    double tol;
    double compare;
    bool converged_once = false;
    void Record(double c) {
        compare = c;
        if (compare <= tol) converged_once = !converged_once;
    }
    bool Done(int iter) const { return !converged_once && compare <= tol && iter > 0; }
};

// Newton and the fix point both iterate t -> next(t) from t_start, recording
// each step in `sequence`, until the change has passed the
// tolerance test, the iteration limit is reached or `stop` says the last
// point has diverged. next returns nullopt when no step can be taken (a
// derivative too small for Newton's step).
struct Iteration {
    int iter = 0;
    ToleranceTest conv;
    std::optional<ZeroError> error;  // set when the run could not go on
};

// A cancelled search leaves the sequence of the search before it; only a
// search that can be cancelled pays for the copy.
class KeepOnCancel {
public:
    KeepOnCancel(PointList& sequence, const ZeroProgress& progress) : sequence_(sequence) {
        if (progress) saved_ = sequence;
    }
    ZeroResult Result(ZeroResult r) const {
        if (r.error == ZeroError::Cancelled && saved_) sequence_ = *saved_;
        return r;
    }

private:
    PointList& sequence_;
    std::optional<PointList> saved_;
};

// Asks the progress callback every so many iterations; true means go on.
bool GoOn(const ZeroProgress& progress, int iter) {
    return !progress || iter == 0 || iter % kZeroProgressEvery != 0 || progress(iter);
}

template <class Next, class Stop>
Iteration Iterate(const SampledFunction& map, PointList& sequence, double t_start, int accuracy, int niter, Next next,
                  Stop stop, const ZeroProgress& progress) {
    Iteration run{0, ToleranceTest{Tolerance(accuracy), 1.0}, std::nullopt};
    sequence.clear();

    FnDeriv pair(0.0, 0.0, 0);
    const SampledFunction::CurrentFunction f = map.Current();
    if (!f.Evaluate(t_start, pair)) {
        run.error = ZeroError::NoFunction;
        return run;
    }
    sequence.push_back(Point(t_start, pair.u));

    while (!run.conv.Done(run.iter) && run.iter < niter && !stop(sequence.back())) {
        if (!GoOn(progress, run.iter)) {
            run.error = ZeroError::Cancelled;
            return run;
        }
        const double oldt = sequence.back().t;
        const std::optional<double> nextt = next(oldt, pair);
        if (!nextt) {
            run.error = ZeroError::DerivativeTooSmall;
            return run;
        }
        f.Evaluate(*nextt, pair);
        sequence.push_back(Point(*nextt, pair.u));
        run.conv.Record(Change(*nextt, oldt));
        ++run.iter;
    }
    if (run.iter >= niter)
        run.error = ZeroError::IterationLimit;
    else if (stop(sequence.back()))
        run.error = ZeroError::Diverging;
    return run;
}

// Whether bisection closed in on a zero or on a jump or a pole, told from
// the shape of the search rather than from where it began. Each move of an
// end at least halves its distance x to the change of sign, so the values
// |f| it takes there show how f behaves on its side: towards a zero they fall
// by a steady factor (2^k a move at a zero of order k) or ever faster (a
// steep but continuous change, such as arctan of a large multiple of t, seen
// from a bracket still wide against it); towards a jump they fall ever more
// slowly, settling at the size of the jump on that side, or stay as they are;
// towards a pole they grow. An end that says jump or pole decides; an end
// with too few moves to say anything leaves it to the other, and where
// neither objects the change of sign is taken for a zero.
class EndHistory {
public:
    explicit EndHistory(double start) { Push(std::fabs(start)); }
    void Push(double size) {
        if (count_ == static_cast<int>(v_.size())) {
            v_[0] = v_[1];
            v_[1] = v_[2];
            --count_;
        }
        v_[static_cast<std::size_t>(count_++)] = size;
    }
    int moves() const { return count_ - 1; }

    // Its values settle or grow: a jump or a pole on this side.
    bool Objects() const {
        if (moves() < 1) return false;
        const int last = count_ - 1;
        // Undefined (or infinite) next to the change of sign.
        if (!Defined(last)) return true;
        // The first defined value on this side has nothing to be compared with.
        if (!Defined(last - 1)) return false;
        const double now = Fall(last);
        const bool before_too = moves() >= 2 && Defined(last - 2);
        // Unchanged or grown at the last move, and at the one before: a jump
        // with a flat side or a pole. Once alone, it can be f that is not
        // monotonic over a bracket still wide.
        if (now <= 0) return !before_too || Fall(last - 1) <= 0;
        if (now >= kSteadyFall || !before_too) return false;
        // A slow fall that slows down further approaches a level other than 0.
        return now <= Fall(last - 1);
    }

private:
    bool Defined(int k) const { return v_[static_cast<std::size_t>(k)] < kUndefined; }
    // ln |f| before the k-th value less ln |f| at it (infinite at an exact 0).
    double Fall(int k) const {
        const double before = v_[static_cast<std::size_t>(k - 1)], at = v_[static_cast<std::size_t>(k)];
        if (at == 0) return std::numeric_limits<double>::infinity();
        return std::log(before / at);
    }
    // The least fall a move gives at a zero like |t|^(1/4): x at least halves.
    static constexpr double kSteadyFall = std::numbers::ln2 / 4;
    static constexpr double kUndefined = 1e100;
    std::array<double, 3> v_{};
    int count_ = 0;
};

class BracketShape {
public:
    BracketShape(double f1, double f2) : clear_{EndHistory(f1), EndHistory(f2)}, all_(clear_) {}

    // End 0 or 1 moved to where |f| is `size`; `clear` says the new bracket
    // is still well above the rounding of its ends, so f still says
    // something about its shape. Moves past that are judged only in a
    // search that met rounding at once.
    void Moved(int end, double size, bool clear) {
        if (!clear) rounding_ = true;
        if (!rounding_) clear_[end].Push(size);
        all_[end].Push(size);
    }

    bool ShowsAZero() const {
        const auto& ends = (clear_[0].moves() + clear_[1].moves() > 0) ? clear_ : all_;
        return !ends[0].Objects() && !ends[1].Objects();
    }

private:
    std::array<EndHistory, 2> clear_, all_;
    bool rounding_ = false;
};

// A bracket is clear of rounding while its width is well above the spacing
// of doubles at its ends.
bool ClearOfRounding(double a, double b) {
    const double scale = std::max({std::fabs(a), std::fabs(b), std::numeric_limits<double>::min()});
    return std::fabs(a - b) > 1000.0 * std::numeric_limits<double>::epsilon() * scale;
}

}  // namespace

ZeroResult SampledFunction::Newton(double t_start, int accuracy, int niter, const ZeroProgress& progress) {
    const KeepOnCancel keep(zero_sequence_, progress);
    // An undefined value (the marker or not a number) makes every later
    // iterate one too: the search stops there as diverging.
    const Iteration run = Iterate(
        *this, zero_sequence_, t_start, accuracy, niter,
        [](double oldt, const FnDeriv& pair) -> std::optional<double> {
            if (std::fabs(pair.du) < SMALL) return std::nullopt;
            return oldt - pair.u / pair.du;
        },
        [](const Point& last) { return Diverged(last.t) || IsUndefined(last.y); }, progress);
    if (run.error) return keep.Result({std::nullopt, *run.error});
    return {zero_sequence_.back(), ZeroError::None};
}

// f(mid) not a number replaces neither end, so such a run ends on its
// iteration limit.
ZeroResult SampledFunction::Bisection(double t1, double t2, int accuracy, int niter, const ZeroProgress& progress) {
    const KeepOnCancel keep(zero_sequence_, progress);
    ToleranceTest conv{Tolerance(accuracy), 0.0};
    zero_sequence_.clear();

    FnDeriv pair(0.0, 0.0, 0);
    const CurrentFunction f = Current();
    if (!f.Evaluate(t1, pair)) return {std::nullopt, ZeroError::NoFunction};
    Point p1(t1, pair.u);
    f.Evaluate(t2, pair);
    Point p2(t2, pair.u);
    zero_sequence_.push_back(p1);
    zero_sequence_.push_back(p2);
    BracketShape shape(p1.y, p2.y);
    bool last_is_p1 = false;

    int iter = 0;
    while (!conv.Done(iter) && iter < niter) {
        if (!GoOn(progress, iter)) return keep.Result({std::nullopt, ZeroError::Cancelled});
        const double mid = (p1.t + p2.t) / 2.0;
        f.Evaluate(mid, pair);
        const double fm = pair.u;
        if (fm * p1.y <= 0) {
            p2 = Point(mid, fm);
            zero_sequence_.push_back(p2);
            last_is_p1 = false;
            shape.Moved(1, std::fabs(fm), ClearOfRounding(p1.t, p2.t));
        } else if (fm * p2.y <= 0) {
            p1 = Point(mid, fm);
            zero_sequence_.push_back(p1);
            last_is_p1 = true;
            shape.Moved(0, std::fabs(fm), ClearOfRounding(p1.t, p2.t));
        }
        const double ref = last_is_p1 ? p1.t : p2.t;
        const double width = p1.t - p2.t;
        conv.Record(std::fabs(ref) > SMALL ? std::fabs(width / ref) : std::fabs(width));
        ++iter;
    }

    if (iter >= niter) return {std::nullopt, ZeroError::IterationLimit};
    const Point last = last_is_p1 ? p1 : p2;
    // The interval shrinks onto any change of sign; it is a zero where f
    // shrinks with it (or is exactly zero at the end).
    if (last.y != 0 && !shape.ShowsAZero()) return {std::nullopt, ZeroError::SignChange, last};
    return {last, ZeroError::None};
}

ZeroResult SampledFunction::FixPoint(double t_start, const TokenList& FixList, int accuracy, int niter,
                                     const ZeroProgress& progress) {
    const KeepOnCancel keep(zero_sequence_, progress);
    CompiledFunc fix = CompileFunc(FixList);
    fix.SetParams(params_);
    const Iteration run = Iterate(
        *this, zero_sequence_, t_start, accuracy, niter,
        [&fix](double oldt, const FnDeriv&) -> std::optional<double> { return fix.Evaluate(oldt).u; },
        [](const Point& last) { return Diverged(last.t); }, progress);
    if (run.error) return keep.Result({std::nullopt, *run.error});

    const double consistency = run.conv.tol < 0.0001 ? 0.0001 : run.conv.tol;
    const Point& last = zero_sequence_.back();
    // A value of f that is not a number is no zero either.
    if (!(std::fabs(last.y) <= consistency)) return {std::nullopt, ZeroError::Inconsistent};
    return {last, ZeroError::None};
}

}  // namespace kurvelon
