#include <gtest/gtest.h>

#include <cmath>

#include "engine/point.h"

namespace kurvelon {
namespace {

TEST(TPoint, EqualityIsExact) {
    const TPoint a(0.1, 2.0);
    const TPoint b(std::nextafter(0.1, 1.0), 2.0);
    const TPoint c(0.1, std::nextafter(2.0, 3.0));
    EXPECT_TRUE(a == TPoint(0.1, 2.0));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == c);
}

TEST(TPointArray, NewArrayHasNoPoints) {
    const TPointArray a;
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.getItemsInContainer(), 0u);
    EXPECT_EQ(a.begin(), a.end());
}

TEST(TPointArray, FlushEmptiesAndStaysUsable) {
    TPointArray a;
    for (int k = 0; k < 60; ++k) a.add(TPoint(k, k));
    a.flush();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.begin(), a.end());
    a.add(TPoint(7, 8));
    ASSERT_EQ(a.getItemsInContainer(), 1u);
    EXPECT_EQ(a[0], TPoint(7, 8));
    EXPECT_EQ(a.back(), TPoint(7, 8));
}

TEST(TPointArray, AMillionAdditionsKeepTheirOrder) {
    const int n = 1'000'000;
    TPointArray a;
    for (int k = 0; k < n; ++k) a.add(TPoint(k, 0.5 * k));
    ASSERT_EQ(a.getItemsInContainer(), static_cast<std::size_t>(n));
    for (int k = 0; k < n; k += 9973) ASSERT_EQ(a[k], TPoint(k, 0.5 * k)) << k;
    EXPECT_EQ(a[n - 1], TPoint(n - 1, 0.5 * (n - 1)));
}

}  // namespace
}  // namespace kurvelon
