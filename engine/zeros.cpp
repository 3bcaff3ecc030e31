// Zero finding: Newton-Raphson, bisection and a user-defined fix point.
#include <cmath>

#include "engine/fmap.h"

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

// Convergence needs the tolerance test to pass twice: the flag flips on every
// pass, and the run stops before the next step once it is back to false.
struct Convergence {
    double tol;
    double compare;
    bool converged_once = false;
    void Record(double c) {
        compare = c;
        if (compare <= tol) converged_once = !converged_once;
    }
    bool Done(int iter) const { return !converged_once && compare <= tol && iter > 0; }
};

}  // namespace

std::optional<TPoint> Fmap::Newton(double t_start, int accuracy, int niter, int& error) {
    Convergence conv{Tolerance(accuracy), 1.0};
    ZeroSequence.flush();

    FnDeriv pair(0.0, 0.0, 0);
    if (!EvaluateCurrent(t_start, pair)) {
        error = ZERO_NO_FUNCTION;
        return std::nullopt;
    }
    ZeroSequence.add(TPoint(t_start, pair.u));

    // A value that is not a number makes every later iterate one too.
    auto diverged = [this]() {
        const TPoint& last = ZeroSequence.back();
        return Diverged(last.X) || std::isnan(last.Y);
    };

    int iter = 0;
    while (!conv.Done(iter) && iter < niter && !diverged()) {
        const double oldt = ZeroSequence.back().X;
        if (std::fabs(pair.du) < SMALL) {
            error = ZERO_DERIV_TOO_SMALL;
            return std::nullopt;
        }
        const double nextt = oldt - pair.u / pair.du;
        EvaluateCurrent(nextt, pair);
        ZeroSequence.add(TPoint(nextt, pair.u));
        conv.Record(Change(nextt, oldt));
        ++iter;
    }

    if (iter >= niter) {
        error = ZERO_ITERATION_LIMIT;
        return std::nullopt;
    }
    if (diverged()) {
        error = ZERO_DIVERGING;
        return std::nullopt;
    }
    return ZeroSequence.back();
}

// f(mid) not a number replaces neither end, so such a run ends on its
// iteration limit.
std::optional<TPoint> Fmap::Bisection(double t1, double t2, int accuracy, int niter, int& error) {
    Convergence conv{Tolerance(accuracy), 0.0};
    ZeroSequence.flush();

    FnDeriv pair(0.0, 0.0, 0);
    if (!EvaluateCurrent(t1, pair)) {
        error = ZERO_NO_FUNCTION;
        return std::nullopt;
    }
    TPoint p1(t1, pair.u);
    EvaluateCurrent(t2, pair);
    TPoint p2(t2, pair.u);
    ZeroSequence.add(p1);
    ZeroSequence.add(p2);
    bool last_is_p1 = false;

    int iter = 0;
    while (!conv.Done(iter) && iter < niter) {
        const double mid = (p1.X + p2.X) / 2.0;
        EvaluateCurrent(mid, pair);
        const double fm = pair.u;
        if (fm * p1.Y <= 0) {
            p2 = TPoint(mid, fm);
            ZeroSequence.add(p2);
            last_is_p1 = false;
        } else if (fm * p2.Y <= 0) {
            p1 = TPoint(mid, fm);
            ZeroSequence.add(p1);
            last_is_p1 = true;
        }
        const double ref = last_is_p1 ? p1.X : p2.X;
        const double width = p1.X - p2.X;
        conv.Record(std::fabs(ref) > SMALL ? std::fabs(width / ref) : std::fabs(width));
        ++iter;
    }

    if (iter >= niter) {
        error = ZERO_ITERATION_LIMIT;
        return std::nullopt;
    }
    return last_is_p1 ? p1 : p2;
}

std::optional<TPoint> Fmap::FixPoint(double t_start, const TokenList& FixList, int accuracy, int niter,
                                     int& error) {
    Convergence conv{Tolerance(accuracy), 0.0};
    ZeroSequence.flush();

    FnDeriv pair(0.0, 0.0, 0);
    if (!EvaluateCurrent(t_start, pair)) {
        error = ZERO_NO_FUNCTION;
        return std::nullopt;
    }
    ZeroSequence.add(TPoint(t_start, pair.u));

    int iter = 0;
    while (!conv.Done(iter) && iter < niter && !Diverged(ZeroSequence.back().X)) {
        const double oldt = ZeroSequence.back().X;
        const double nextt = kurvelon::EvaluateFunc(FixList, oldt).u;
        EvaluateCurrent(nextt, pair);
        ZeroSequence.add(TPoint(nextt, pair.u));
        conv.Record(Change(nextt, oldt));
        ++iter;
    }

    const double consistency = conv.tol < 0.0001 ? 0.0001 : conv.tol;
    const TPoint& last = ZeroSequence.back();
    if (iter >= niter) {
        error = ZERO_ITERATION_LIMIT;
        return std::nullopt;
    }
    if (Diverged(last.X)) {
        error = ZERO_DIVERGING;
        return std::nullopt;
    }
    // A value of f that is not a number is no zero either.
    if (!(std::fabs(last.Y) <= consistency)) {
        error = ZERO_INCONSISTENT;
        return std::nullopt;
    }
    return last;
}

}  // namespace kurvelon
