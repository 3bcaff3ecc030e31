/*
 * Pins down the point type and its growable array: text form, exact comparison, slot bounds, and
 * the byte layout used to store and reload points. The array keeps two separate sizes, the number
 * of points added and the upper slot bound, which moves in fixed steps only when an added point
 * finds no free slot. A stored body is a 16-bit little-endian count followed by two 8-byte doubles
 * per point. Reading appends to the points already there, and a body too short for its count adds
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/point.h"

namespace kurvelon {
namespace {

// Trailing zeros are dropped, and large or small magnitudes switch to exponent form: 1234567 needs
// seven digits and becomes 1.23457e+06, while 100000 still fits in six.
TEST(TPoint, PrintsSixSignificantDigits) {
    struct Case {
        double x, y;
        const char* text;
    };
    const Case cases[] = {
        {1.5, -2.0, "(1.5,-2)"},
        {0.0, 0.0, "(0,0)"},
        {1234567.0, 1e-5, "(1.23457e+06,1e-05)"},
        {0.1, 100000.0, "(0.1,100000)"},
        {-0.000123456789, 3.14159265, "(-0.000123457,3.14159)"},
    };
    for (const Case& c : cases) EXPECT_EQ(TPoint(c.x, c.y).printOn(), c.text) << c.text;
}

TEST(TPoint, EqualityIsExactAndHashIsZero) {
    const TPoint a(0.1, 2.0);
    // The closest larger double to 0.1. Equality has no tolerance, so a difference of one
    // representable step in either coordinate makes points unequal.
    const TPoint b(std::nextafter(0.1, 1.0), 2.0);
    const TPoint c(0.1, std::nextafter(2.0, 3.0));
    EXPECT_TRUE(a == TPoint(0.1, 2.0));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == c);
    // Called without an object, so the hash cannot depend on the coordinates; every point hashes
    // alike.
    EXPECT_EQ(TPoint::hashValue(), 0u);
    EXPECT_EQ(TPoint::isA(), 256);
    EXPECT_STREQ(TPoint::nameOf(), "TPoint");
}

// The upper bound is the index of the last slot, not a count: bounds 0 to 50 give 51 slots while
// the array holds no points.
TEST(TPointArray, NewArrayHasSlotsZeroToFiftyAndNoPoints) {
    const TPointArray a;
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.getItemsInContainer(), 0u);
    EXPECT_EQ(a.lowerBound(), 0);
    EXPECT_EQ(a.upperBound(), 50);
    EXPECT_EQ(a.begin(), a.end());
    const TPointArray built = TPointArray::build();
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(built.upperBound(), 50);
    EXPECT_STREQ(TPointArray::nameOf(), "TPointArray");
    EXPECT_STREQ(TPointArray::streamableName(), "TPointArray");
    EXPECT_EQ(TPointArray::isA(), 257);
}

TEST(TPointArray, GrowsByFiftySlotsWhenNoSlotIsFree) {
    // points added -> upper bound afterwards
    struct Case {
        int points;
        int upper;
    };
    // Because slot 0 counts, 51 points fill 0..50 and only the 52nd raises the bound to 100.
    // Likewise 101 points still fit and the 102nd moves it to 150.
    const Case cases[] = {{1, 50}, {50, 50}, {51, 50}, {52, 100}, {101, 100}, {102, 150}, {151, 150}};
    for (const Case& c : cases) {
        TPointArray a(50, 0, 50);
        for (int k = 0; k < c.points; ++k) a.add(TPoint(k, -k));
        EXPECT_EQ(a.upperBound(), c.upper) << c.points << " points";
        ASSERT_EQ(a.getItemsInContainer(), static_cast<std::size_t>(c.points));
        // Reads every point back, since growth must not lose or reorder what was stored earlier.
        for (int k = 0; k < c.points; ++k) ASSERT_EQ(a[k], TPoint(k, -k));
    }
}

TEST(TPointArray, OtherBoundsAndStepsKeepTheSlotRule) {
    // Arguments are upper bound, lower bound and growth step. Three points fill the slots, the
    // fourth raises the upper bound to 3 + 5 = 8, and the lower bound never moves.
    TPointArray a(3, 1, 5);  // slots 1..3
    for (int k = 0; k < 3; ++k) a.add(TPoint(k, 0));
    EXPECT_EQ(a.upperBound(), 3);
    a.add(TPoint(3, 0));
    EXPECT_EQ(a.upperBound(), 8);
    EXPECT_EQ(a.lowerBound(), 1);
}

TEST(TPointArray, FlushEmptiesAndStaysUsable) {
    TPointArray a;
    // 60 points force one growth first, so flush is tested on an array that has already been
    // enlarged.
    for (int k = 0; k < 60; ++k) a.add(TPoint(k, k));
    a.flush();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.begin(), a.end());
    a.add(TPoint(7, 8));
    ASSERT_EQ(a.getItemsInContainer(), 1u);
    EXPECT_EQ(a[0], TPoint(7, 8));
    EXPECT_EQ(a.back(), TPoint(7, 8));
}

// Repeats the slot rule at a size where an error in repeated growth would show. Slot 999999 needs
// the bound 1000000, and one step less, 999950, would be too small.
TEST(TPointArray, AMillionAdditionsKeepOrderAndSlotRule) {
    const int n = 1'000'000;
    TPointArray a;
    for (int k = 0; k < n; ++k) a.add(TPoint(k, 0.5 * k));
    ASSERT_EQ(a.getItemsInContainer(), static_cast<std::size_t>(n));
    EXPECT_EQ(a[0], TPoint(0, 0));
    EXPECT_EQ(a[n - 1], TPoint(n - 1, 0.5 * (n - 1)));
    // The smallest bound 50 + 50m that still holds slot n-1.
    EXPECT_GE(a.upperBound(), n - 1);
    EXPECT_LT(a.upperBound() - 50, n - 1);
    EXPECT_EQ((a.upperBound() - 50) % 50, 0);
}

// Builds a string from byte values. It can hold zero bytes, which a plain string literal passed as
// a C string would cut off.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Takes the bit pattern of the double and emits the lowest byte first by shifting, so the expected
// bytes are the same whatever the byte order of the machine running the test.
std::string LittleEndian(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return s;
}

TEST(TPointArrayStream, BodyOfThreePointsIsFiftyBytesAndReadsBack) {
    TPointArray a;
    // Values that a lossy format would damage: 0.1 has no finite binary form, 1e300 is beyond
    // float range, -0.0 carries only a sign, and 4.9e-324 is the smallest positive double.
    const std::vector<TPoint> pts = {{1.5, -2.0}, {0.1, 1e300}, {-0.0, 4.9e-324}};
    for (const TPoint& p : pts) a.add(p);
    const std::string body = a.write();
    // 2 bytes of count plus 3 * 16 bytes of points. Point k has X at offset 2 + 16k and Y at 10 +
    // 16k, which puts the third point at 34 and 42.
    ASSERT_EQ(body.size(), 50u);
    EXPECT_EQ(body.substr(0, 2), Bytes({3, 0}));
    EXPECT_EQ(body.substr(2, 8), LittleEndian(1.5));
    EXPECT_EQ(body.substr(10, 8), LittleEndian(-2.0));
    EXPECT_EQ(body.substr(34, 8), LittleEndian(-0.0));
    EXPECT_EQ(body.substr(42, 8), LittleEndian(4.9e-324));

    TPointArray b = TPointArray::build();
    ASSERT_TRUE(b.read(body));
    ASSERT_EQ(b.getItemsInContainer(), 3u);
    for (std::size_t k = 0; k < pts.size(); ++k) EXPECT_EQ(b[k], pts[k]);
    // Needs its own check because -0.0 == 0.0, so the equality above would accept a lost sign.
    EXPECT_TRUE(std::signbit(b[2].X));
}

TEST(TPointArrayStream, ReadAppendsToExistingPoints) {
    TPointArray src;
    src.add(TPoint(2, 3));
    TPointArray dst;
    dst.add(TPoint(0, 1));
    // The existing point stays in front and the one read follows it.
    ASSERT_TRUE(dst.read(src.write()));
    ASSERT_EQ(dst.getItemsInContainer(), 2u);
    EXPECT_EQ(dst[0], TPoint(0, 1));
    EXPECT_EQ(dst[1], TPoint(2, 3));
}

TEST(TPointArrayStream, ShortOrEmptyBodies) {
    TPointArray three;
    for (int k = 0; k < 3; ++k) three.add(TPoint(k, k));
    const std::string full = three.write();
    struct Case {
        std::string body;
        bool ok;
    };
    const Case cases[] = {
        {Bytes({0, 0}), true},              // N = 0: nothing to read
        {TPointArray().write(), true},      // an empty array's own body
        {full.substr(0, 49), false},        // one byte missing
        {full.substr(0, 2), false},         // count only
        {Bytes({1}), false},                // not even a count
        {std::string(), false},
        {Bytes({0, 1}), false},             // N = 256 little-endian, no points
    };
    for (const Case& c : cases) {
        TPointArray a;
        // A point placed beforehand shows that a failed read leaves the array as it was. The
        // 49-byte body holds two complete points, yet neither is added.
        a.add(TPoint(9, 9));
        EXPECT_EQ(a.read(c.body), c.ok) << c.body.size() << " bytes";
        ASSERT_EQ(a.getItemsInContainer(), 1u) << c.body.size() << " bytes";
        EXPECT_EQ(a[0], TPoint(9, 9));
    }
}

TEST(TPointArrayStream, CountIsTruncatedToSixteenBits) {
    TPointArray a;
    // Two more than 16 bits can count, so the stored count is 65538 - 65536 = 2.
    const int n = 65536 + 2;
    for (int k = 0; k < n; ++k) a.add(TPoint(k, 0));
    const std::string body = a.write();
    // All points are still written; only the count wraps.
    EXPECT_EQ(body.size(), 2u + 16u * n);
    EXPECT_EQ(body.substr(0, 2), Bytes({2, 0}));
    TPointArray b;
    // The reader goes by the count: it takes two points, ignores the bytes after them and still
    // reports success.
    ASSERT_TRUE(b.read(body));
    ASSERT_EQ(b.getItemsInContainer(), 2u);
    EXPECT_EQ(b[1], TPoint(1, 0));
}

}  // namespace
}  // namespace kurvelon
