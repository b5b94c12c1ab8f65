#pragma once

namespace glframework::detail {

// Eigen-decomposition of symmetric 3×3 matrices in double precision: Householder reduction
// to tridiagonal form followed by the implicit-shift QL iteration (the EISPACK procedures
// tred2 and tql2 specialised to three dimensions). Mat3::eigen is the float front end.
//
// Conventions: arrays are indexed [row][column]; eigenvectors are the COLUMNS of V;
// eigenvalues come out ascending in d. Nothing is reported: NaN or infinite input spreads
// NaN through the results.

// Decomposes the symmetric matrix A: copies A into V, reduces and iterates. On return
// d[0] <= d[1] <= d[2] and column c of V is the unit eigenvector of d[c].
void symmetricEigen3(const double A[3][3], double V[3][3], double d[3]);

// Householder reduction of the symmetric matrix held in V to tridiagonal form: d receives
// the diagonal, e the subdiagonal (e[0] = 0, e[i] couples rows i-1 and i), and V the
// accumulated orthogonal transformation.
void tridiagonalize(double V[3][3], double d[3], double e[3]);

// Implicit-shift QL iteration on the tridiagonal form left by tridiagonalize, then an
// ascending selection sort; V's columns become the eigenvectors and d the eigenvalues.
// Each eigenvalue gets at most kTridiagonalQlMaxRounds rounds (the textbook method has no
// bound; about three rounds suffice in practice), so no input can make it spin forever.
void tridiagonalQl(double V[3][3], double d[3], double e[3]);
constexpr int kTridiagonalQlMaxRounds = 64;

// √(a·a + b·b) in double, with no scaling against overflow or underflow.
double hypotSimple(double a, double b);

} // namespace glframework::detail
