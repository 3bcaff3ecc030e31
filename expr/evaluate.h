// Evaluation of a stored token list at a time t: conversion into evaluator
// tokens and reduction, leftmost reducible place first, with value/derivative
// arithmetic. The reduction order is part of the behaviour (it decides the
// rounding), so the scan follows the program's rules step by step.
#pragma once
#include "expr/fderiv.h"
#include "expr/labels.h"
#include "expr/params.h"

namespace kurvelon {

struct Unop {
    LabelCode label;
    int anumber;
    bool operator==(const Unop& o) const { return label == o.label && anumber == o.anumber; }
};
struct Binop {
    LabelCode label;
    int anumber;
    bool operator==(const Binop& o) const { return label == o.label && anumber == o.anumber; }
};
struct Bracket {
    LabelCode label;
    int anumber;
    bool operator==(const Bracket& o) const { return label == o.label && anumber == o.anumber; }
};
// A later code binds tighter: + < - < * < / < ^.
inline bool operator<=(const Binop& x, const Binop& y) { return x.label <= y.label; }

// f(t) in u and f'(t) in du by the reduction scan itself, repeated from the
// head after every reduction (quadratic in the list's length); (0, 0, 0) for
// an empty list and for a list the reduction cannot bring down to one value.
// A list the keypad's validation refuses may still reduce to a value (")" "t"
// "(" gives t): validate first. The program evaluates the compiled program
// (CompileFunc, expr/compiled.h), which is checked against this scan.
// The parameters a..d take the values of params, with derivative 0.
FnDeriv EvaluateFuncScan(const TokenList& list, double t, const ParamValues& params = kDefaultParamValues);
// The unary function of op applied to x; (0, 0, 0) for an unknown code.
FnDeriv DoUnop(const Unop& op, const FnDeriv& x);
// a op b; (0, 0, 0) for an unknown code.
FnDeriv DoBinop(const FnDeriv& a, const Binop& op, const FnDeriv& b);

}  // namespace kurvelon
