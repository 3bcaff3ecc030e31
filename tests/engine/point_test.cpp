/*
 * Exercises the point type and the growable list of points: exact comparison, emptiness when new
 * and after clearing, and order after many insertions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/point.h"

namespace kurvelon {
namespace {

TEST(Point, EqualityIsExact) {
    const Point a(0.1, 2.0);
    // nextafter moves one coordinate by a single representable step, so even a tiny tolerance in
    // the comparison would fail the test.
    const Point b(std::nextafter(0.1, 1.0), 2.0);
    const Point c(0.1, std::nextafter(2.0, 3.0));
    EXPECT_TRUE(a == Point(0.1, 2.0));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == c);
}

TEST(PointList, NewArrayHasNoPoints) {
    const PointList a;
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.begin(), a.end());
}

TEST(PointList, FlushEmptiesAndStaysUsable) {
    PointList a;
    for (int k = 0; k < 60; ++k) a.push_back(Point(k, k));
    a.clear();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.begin(), a.end());
    a.push_back(Point(7, 8));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0], Point(7, 8));
    EXPECT_EQ(a.back(), Point(7, 8));
}

TEST(PointList, AMillionAdditionsKeepTheirOrder) {
    const int n = 1'000'000;
    PointList a;
    for (int k = 0; k < n; ++k) a.push_back(Point(k, 0.5 * k));
    ASSERT_EQ(a.size(), static_cast<std::size_t>(n));
    // The stride checks 101 spread elements and ends at index 997300, so the last element gets its
    // own check.
    for (int k = 0; k < n; k += 9973) ASSERT_EQ(a[k], Point(k, 0.5 * k)) << k;
    EXPECT_EQ(a[n - 1], Point(n - 1, 0.5 * (n - 1)));
}

}  // namespace
}  // namespace kurvelon
