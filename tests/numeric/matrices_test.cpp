/*
 * Pins down the conventions of the vector and matrix helpers: sizes are given as the last valid
 * index, ranges include both ends, and an empty range changes nothing. Most tests build a small
 * array, call one helper and compare the whole result, so writes outside the requested range are
 * caught too.
 */
#include "numeric/matrices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace numeric {
namespace {

TEST(NewVectorTest, SizesByLastIndex) {
  TVector v;
  NewVector(v, 0);
  EXPECT_EQ(v, TVector{0.0});
  NewVector(v, 3);
  EXPECT_EQ(v.size(), 4u);
  NewVector(v, -1);
  EXPECT_TRUE(v.empty());
}

// Covers growing from 3 to 5 elements and shrinking from 3 to 2; in both directions the old
// contents are dropped, not kept.
TEST(NewVectorTest, ResizingZeroesEveryElement) {
  TVector v{1, 2, 3};
  NewVector(v, 4);
  EXPECT_EQ(v, TVector(5, 0.0));
  v = {1, 2, 3};
  NewVector(v, 1);
  EXPECT_EQ(v, TVector(2, 0.0));

  TIntVector iv{7, 8};
  NewIntVector(iv, 2);
  EXPECT_EQ(iv, TIntVector(3, 0));
  NewIntVector(iv, -5);
  EXPECT_TRUE(iv.empty());
}

TEST(NewMatrixTest, SizesByBothLastIndices) {
  TMatrix m{{9, 9}};
  NewMatrix(m, 3, 0);
  EXPECT_EQ(m, TMatrix(4, TVector{0.0}));
  NewMatrix(m, 1, 2);
  EXPECT_EQ(m, TMatrix(2, TVector(3, 0.0)));
  NewMatrix(m, -1, 5);
  EXPECT_TRUE(m.empty());
  // Makes the matrix non-empty again, so that the emptiness checked next is caused by the negative
  // column bound.
  NewMatrix(m, 1, 1);
  NewMatrix(m, 5, -1);
  EXPECT_TRUE(m.empty());
}

TEST(VectorExtremumTest, ScansTheGivenRange) {
  const TVector v{5, 2, 7, 2};
  EXPECT_EQ(VectorMinimum(v, 0, 3), 2);
  EXPECT_EQ(VectorMaximum(v, 0, 3), 7);
  EXPECT_EQ(VectorMinimum(v, 2, 2), 7);
  EXPECT_EQ(VectorMaximum(v, 3, 1), 2);  // Ub < Lb: V[Lb], no scan
  EXPECT_EQ(VectorMinimum(v, 2, 3), 2);
  EXPECT_EQ(VectorMaximum(v, 1, 2), 7);
}

TEST(VectorExtremumTest, TiesKeepTheEarliestElement) {
  // The elements compare equal, so only the sign of zero reveals which one was returned: index 0
  // for the minimum, index 1 for the maximum scanned from 1.
  const TVector zeros{0.0, -0.0, 0.0};
  EXPECT_FALSE(std::signbit(VectorMinimum(zeros, 0, 2)));
  EXPECT_TRUE(std::signbit(VectorMaximum(zeros, 1, 2)));
}

// Each entry encodes its origin as 10 * row + column, so 21 came from row 2, column 1. This stays
// unambiguous up to ten columns.
TMatrix Numbered(int rows, int columns) {
  TMatrix m;
  NewMatrix(m, rows - 1, columns - 1);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) m[i][j] = 10 * i + j;
  }
  return m;
}

TEST(ExchangeTest, RowsAndColumnsOverTheGivenRange) {
  TMatrix a = Numbered(3, 3);
  // Swaps rows 0 and 2 in columns 1..2 only, so column 0 keeps its 0 and 20.
  ExchangeRows(0, 2, a, 1, 2);
  EXPECT_EQ(a, (TMatrix{{0, 21, 22}, {10, 11, 12}, {20, 1, 2}}));
  a = Numbered(3, 3);
  ExchangeColumns(0, 1, a, 0, 1);
  EXPECT_EQ(a, (TMatrix{{1, 0, 2}, {11, 10, 12}, {20, 21, 22}}));
  a = Numbered(3, 3);
  // Exchanging a row or column with itself must leave the matrix unchanged.
  ExchangeRows(1, 1, a, 0, 2);
  ExchangeColumns(2, 2, a, 0, 2);
  EXPECT_EQ(a, Numbered(3, 3));
}

TEST(CopyTest, VectorRange) {
  TVector dest(4, -1);
  CopyVectorRange(dest, TVector{1, 2, 3, 4}, 1, 2);
  EXPECT_EQ(dest, (TVector{-1, 2, 3, -1}));
  CopyVectorRange(dest, TVector{1, 2, 3, 4}, 3, 2);
  EXPECT_EQ(dest, (TVector{-1, 2, 3, -1}));
}

TEST(CopyTest, MatrixBlockTakesBothLowerBoundsFirst) {
  const TMatrix source = Numbered(3, 4);
  TMatrix dest;
  NewMatrix(dest, 2, 3);
  CopyMatrixBlock(dest, source, 1, 2, 2, 3);  // rows 1..2, columns 2..3
  EXPECT_EQ(dest, (TMatrix{{0, 0, 0, 0}, {0, 0, 12, 13}, {0, 0, 22, 23}}));
}

TEST(CopyTest, EmptyMatrixBlockCopiesNothing) {
  const TMatrix source = Numbered(3, 3);
  TMatrix dest;
  NewMatrix(dest, 2, 2);
  // Here the rows 2..1 are empty; in the next call it is the columns 2..1.
  CopyMatrixBlock(dest, source, 2, 0, 1, 2);
  CopyMatrixBlock(dest, source, 0, 2, 2, 1);
  EXPECT_EQ(dest, TMatrix(3, TVector(3, 0.0)));
}

}  // namespace
}  // namespace numeric
