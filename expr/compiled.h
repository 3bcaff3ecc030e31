// A token list compiled once into a linear program over value/derivative
// pairs: the very operations the reduction scan performs, in the same order
// and on the same operands, without the scan's repeated walks from the head.
// Evaluating the program costs time linear in the list's length.
//
// The program is then made cheaper without changing a bit of any result:
// operations on constants alone are done once while compiling, a constant
// whole exponent is taken by multiplication where that gives what pow gives,
// sine and cosine come from one call, and many times are evaluated a block at
// a time, each operation in its own loop over the block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "expr/fderiv.h"
#include "expr/labels.h"
#include "expr/params.h"

namespace kurvelon {

class CompiledFunc {
public:
    // f(t) and f'(t), bit for bit what the reduction scan (EvaluateFuncScan)
    // gives; (0, 0, 0) for a list that does not reduce to one value.
    FnDeriv Evaluate(double t) const;
    // The same at n times: u[k] and du[k] are Evaluate(t[k]).u and .du.
    void Evaluate(const double* t, std::size_t n, double* u, double* du) const;
    // The values the parameters a..d take from now on: read at each
    // evaluation, never folded into the program.
    void SetParams(const ParamValues& values) { params_ = values; }
    const ParamValues& Params() const { return params_; }

    enum class Code : std::uint8_t { Add, Sub, Mul, Div, Pow, PowInt, Sin, Cos, Tan, Asin, Acos, Atan, Log, Ln };
    struct Arg {
        enum Kind : std::uint8_t { T, Const, Reg, Param } kind = Const;
        int reg = -1;  // the register, or the parameter's index
        double u = 0, du = 0;  // a constant's pair
    };
    struct Instr {
        Code code;
        int power;  // the whole exponent of PowInt
        Arg a, b;   // b only for the binary operators
        int dst;    // register written
        // One time at a time the operands live in one frame: t, the
        // parameters, the constants, the registers.
        int fa, fb, fdst;
    };
    struct Slot {
        double u, du;
    };

private:
    friend CompiledFunc CompileFunc(const TokenList& list);

    bool well_formed_ = false;
    int anumber_ = 0;  // the result's token number
    Arg result_;
    std::vector<Instr> code_;
    int nregs_ = 0;
    std::vector<Slot> frame_;  // t's place, the parameters' and the constants; the registers follow
    int fresult_ = 0;
    ParamValues params_ = kDefaultParamValues;
};

CompiledFunc CompileFunc(const TokenList& list);

}  // namespace kurvelon
