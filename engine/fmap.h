// The function map: the current function f(t) (keypad tokens, a wave or a
// point list) and everything computed from it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/point.h"
#include "engine/wave.h"
#include "expr/evaluate.h"
#include "expr/fderiv.h"
#include "expr/labels.h"

namespace kurvelon {

// Curve codes (the Display dialog's check boxes).
enum CurveCode : int { CURVE_FUNCTION = 401, CURVE_DERIVATIVE = 402, CURVE_INTEGRAL = 403 };
// Derivative and integration methods.
enum MethodCode : int {
    DERIV_EXACT = 404,
    DERIV_FORWARD = 405,
    DERIV_CENTRAL = 406,
    INTEG_TRAPEZOIDAL = 407,
    INTEG_SIMPSON = 408,
};
// Zero-finding result codes.
enum ZeroError : int {
    ZERO_OK = 0,
    ZERO_DERIV_TOO_SMALL = 1,
    ZERO_ITERATION_LIMIT = 2,
    ZERO_NO_FUNCTION = 3,
    ZERO_INCONSISTENT = 4,
    ZERO_DIVERGING = 5,
};

struct _mycomplex {
    double x = 0.0;  // real part, or amplitude
    double y = 0.0;  // imaginary part, or phase
};

class Fmap {
public:
    Fmap(double m_t, double ma_t, double ti, double m_y, double ma_y, double m_f, double ma_f,
         double fi, double m_a, double ma_a, double m_p, double ma_p);

    // ---- state (public, as the other parts of the program read it) ----
    int irregular = 0;
    int undefined = 0;
    int user_defined = 0;
    double min_t, max_t, min_y, max_y, t_inc;
    double min_f, max_f, f_inc;
    double min_amp, max_amp;
    double min_phs, max_phs;
    double calc_min_y = 0, calc_max_y = 0, calc_min_amp = 0, calc_max_amp = 0;
    // Arrays are replaced whole; an empty vector stands for "no array".
    std::vector<double> tValues, yValues, dValues, iValues, eValues;
    std::vector<_mycomplex> fourier, fourier_polar;
    std::vector<double> freq;
    FuncText FuncName;  // display text of a keypad function; none for waves and point lists
    int npoints = 0;
    int nfpnts = 0;
    TPointArray ZeroSequence;
    TokenList ButtonList;
    std::optional<WaveValues> FuncWaveValues;

    // ---- function definition and sampling ----
    void SetList(TokenList list, FuncText fnname);
    void SetWave(const WaveValues& wave);
    // Makes a point list current. An empty array changes nothing.
    void DefineFunc(const TPointArray& points);
    void CalcFunc();
    int FunctionDefined() const;
    double Findy(double t) const;
    FnDeriv EvaluateWave(const WaveValues& w, double t) const;
    FnDeriv EvaluateFunc(const TokenList& list, double t) const { return kurvelon::EvaluateFunc(list, t); }
    FnDeriv DoUnop(const Unop& op, const FnDeriv& x) const { return kurvelon::DoUnop(op, x); }
    FnDeriv DoBinop(const FnDeriv& a, const Binop& op, const FnDeriv& b) const {
        return kurvelon::DoBinop(a, op, b);
    }
    static double InterpLine(double x1, double y1, double x2, double y2, double x);
    // The evaluation rule: the token list first, then the wave; otherwise the
    // pair is left as it was. Returns false when nothing was evaluated.
    bool EvaluateCurrent(double t, FnDeriv& pair) const;

    // ---- derivative and integral ----
    void CalcDerivative(int method);
    void CalcIntegral(int method, double initial_t);
    static std::vector<double> FindDerivative(const double* data, const double* tvals, int number, int method);
    static std::vector<double> FindIntegral(const double* data, const double* tvals, int number,
                                            double start_time, int method);

    // ---- Fourier transform ----
    void CalcFourier();
    // The sampling interval the transform uses: t_inc, or for a point list the
    // list's own mean spacing.
    double FourierInterval() const;
    std::vector<_mycomplex> find_ft(const double* data, int number, double start_time, double tint,
                                    int* npnts) const;
    std::vector<_mycomplex> port(const std::vector<_mycomplex>& data, int npnts, int isign) const;
    static void rfft(double* data, int number, int inverse_flag);
    static void cfft2(double* data, int orig_number, int inverse_flag);
    static void cfftp(_mycomplex* z1, int n, int inverse_flag);
    static void fstep(const _mycomplex* zin, int after, int now, int before, _mycomplex* zout,
                      int inverse_flag);

    // ---- zero finding: the result is the last point of ZeroSequence ----
    std::optional<TPoint> Newton(double t_start, int accuracy, int niter, int& error);
    std::optional<TPoint> Bisection(double t1, double t2, int accuracy, int niter, int& error);
    std::optional<TPoint> FixPoint(double t_start, const TokenList& FixList, int accuracy, int niter,
                                   int& error);

    // ---- interpolation and the curve hit test ----
    static int InterpolateArray(int npnts, const double* t_values, const double* y_values, double tval,
                                double& rvalue, double& gradient);
    int CheckPointNearCurve(TPoint& APoint, int WhichCurve, int method, double& gradient) const;

private:
    void WidenAxis(const std::vector<double>& values);
};

}  // namespace kurvelon
