// The controls of the settings dialogs that tests click, by key and option,
// with names that say what they stand for.
#pragma once
#include <QAbstractButton>
#include <gtest/gtest.h>
#include <ostream>

#include "app/display_description.h"
#include "app/zero_description.h"
#include "testing/uitest.h"

namespace kurvelon::dialog_test {

template <class K>
struct Control {
    K key;
    int option = 0;  // which option of a choice
};
template <class K>
std::ostream& operator<<(std::ostream& out, const Control<K>& c) {
    return out << "field " << static_cast<int>(c.key) << " option " << c.option;
}

using D = DisplayField;
inline constexpr Control<D> kFunction{D::Function}, kDerivative{D::Derivative}, kIntegral{D::Integral},
    kExact{D::DerivativeMethod, 0}, kForward{D::DerivativeMethod, 1}, kCentral{D::DerivativeMethod, 2},
    kTrapezoidal{D::IntegralMethod, 0}, kSimpson{D::IntegralMethod, 1}, kGrid{D::Grid}, kFourier{D::Fourier},
    kRealImaginary{D::FourierForm, 0}, kAmplitudePhase{D::FourierForm, 1}, kShowSamples{D::ShowSamples},
    kDiffError{D::DiffError}, kTrueCurve{D::TrueCurve};

inline constexpr Control<ZeroField> kNewton{ZeroField::Method, 0}, kBisection{ZeroField::Method, 1},
    kUserDefined{ZeroField::Method, 2};

template <class W, class K>
bool Click(W& dialog, Control<K> c) {
    return uitest::Click(dialog, c.key, c.option);
}
template <class W, class K>
bool Checked(const W& dialog, Control<K> c) {
    return uitest::FieldChecked(dialog, c.key, c.option);
}
// Sets a check box or option as the program may, not by a click.
template <class W, class K>
void SetCheckedWithoutClick(W& dialog, Control<K> c, bool checked) {
    auto* b = qobject_cast<QAbstractButton*>(dialog.WidgetOf(c.key, c.option));
    ASSERT_NE(b, nullptr) << c;
    b->setChecked(checked);
}
// What reaches a control without a click: the keyboard focus, and its state
// turned over by the program.
template <class W, class K>
void ChangeWithoutClick(W& dialog, Control<K> c) {
    auto* b = qobject_cast<QAbstractButton*>(dialog.WidgetOf(c.key, c.option));
    ASSERT_NE(b, nullptr) << c;
    b->setFocus(Qt::OtherFocusReason);
    b->setChecked(!b->isChecked());
}

}  // namespace kurvelon::dialog_test
