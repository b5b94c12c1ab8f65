/*
 * Finds the eigenvalues and orthonormal eigenvectors of a symmetric 3×3 matrix in double
 * precision, in two stages that share V, d and e. The first reduces the matrix to tridiagonal form
 * with Householder reflections and leaves the accumulated transformation in V. The second runs QL
 * iterations on d and e, applies the same rotations to V and sorts the result, so it must follow
 * the first.
 */
#include "glframework/math/detail/SymmetricEigen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glframework::detail {

double hypotSimple(double a, double b) {
    return std::sqrt(a * a + b * b);
}

// V holds the matrix on entry, and only its diagonal and lower triangle affect the result. On
// return d is the diagonal, e[1] and e[2] the subdiagonal, and V the orthogonal transformation.
void tridiagonalize(double V[3][3], double d[3], double e[3]) {
    for (int j = 0; j < 3; ++j) {
        d[j] = V[2][j];
    }

    for (int i = 2; i > 0; --i) {
        double scale = 0.0;
        double h = 0.0;
        for (int k = 0; k < i; ++k) {
            scale += std::fabs(d[k]);
        }
        // With nothing left of the diagonal to remove, dividing by scale would give NaN. h stays
        // 0, which makes the accumulation below skip this reflection.
        if (scale == 0.0) {
            e[i] = d[i - 1];
            for (int j = 0; j < i; ++j) {
                d[j] = V[i - 1][j];
                V[i][j] = 0.0;
                V[j][i] = 0.0;
            }
        } else {
            // Householder vector of row i.
            for (int k = 0; k < i; ++k) {
                d[k] /= scale;
                h += d[k] * d[k];
            }
            double f = d[i - 1];
            double g = std::sqrt(h);
            // g takes the sign opposite to f so that f - g cannot cancel. For the row part (3, 4),
            // scale is 7, g is -5/7, e[i] becomes -5 and h becomes 45/49, half the squared length
            // of the reflection vector.
            if (f > 0) {
                g = -g;
            }
            e[i] = scale * g;
            h = h - f * g;
            d[i - 1] = f - g;
            for (int j = 0; j < i; ++j) {
                e[j] = 0.0;
            }

            // Apply the similarity transformation to the remaining columns.
            for (int j = 0; j < i; ++j) {
                f = d[j];
                V[j][i] = f;
                // Each entry below the diagonal serves both e[j] and e[k], so e gathers the full
                // symmetric product with d without reading the upper triangle.
                g = e[j] + V[j][j] * f;
                for (int k = j + 1; k <= i - 1; ++k) {
                    g += V[k][j] * d[k];
                    e[k] += V[k][j] * f;
                }
                e[j] = g;
            }
            f = 0.0;
            for (int j = 0; j < i; ++j) {
                e[j] /= h;
                f += e[j] * d[j];
            }
            const double hh = f / (h + h);
            for (int j = 0; j < i; ++j) {
                e[j] -= hh * d[j];
            }
            for (int j = 0; j < i; ++j) {
                f = d[j];
                g = e[j];
                for (int k = j; k <= i - 1; ++k) {
                    V[k][j] -= f * e[k] + g * d[k];
                }
                // Column j is finished and d[j] has had its last use, so d can start taking the
                // next row to reduce.
                d[j] = V[i - 1][j];
                V[i][j] = 0.0;
            }
        }
        d[i] = h;
    }

    // Accumulate the transformations.
    for (int i = 0; i < 2; ++i) {
        // Parks the diagonal entry in row 2 before V[i][i] is overwritten; the final loop collects
        // it into d.
        V[2][i] = V[i][i];
        V[i][i] = 1.0;
        const double h = d[i + 1];
        if (h != 0.0) {
            for (int k = 0; k <= i; ++k) {
                d[k] = V[k][i + 1] / h;
            }
            for (int j = 0; j <= i; ++j) {
                double g = 0.0;
                for (int k = 0; k <= i; ++k) {
                    g += V[k][i + 1] * V[k][j];
                }
                for (int k = 0; k <= i; ++k) {
                    V[k][j] -= g * d[k];
                }
            }
        }
        for (int k = 0; k <= i; ++k) {
            V[k][i + 1] = 0.0;
        }
    }
    for (int j = 0; j < 3; ++j) {
        d[j] = V[2][j];
        V[2][j] = 0.0;
    }
    V[2][2] = 1.0;
    e[0] = 0.0;
}

void tridiagonalQl(double V[3][3], double d[3], double e[3]) {
    // Moves the subdiagonal down one index, so that e[i] couples d[i] and d[i + 1].
    e[0] = e[1];
    e[1] = e[2];
    e[2] = 0.0;

    double f = 0.0;
    double tst1 = 0.0;
    const double eps = std::pow(2.0, -52.0);
    for (int l = 0; l < 3; ++l) {
        // Find a negligible subdiagonal element.
        tst1 = std::max(tst1, std::fabs(d[l]) + std::fabs(e[l]));
        int m = l;
        while (m < 2 && std::fabs(e[m]) > eps * tst1) {
            ++m;
        }

        // If m == l, d[l] is already an eigenvalue; otherwise iterate. The round limit is
        // ours: the textbook loop is unbounded.
        if (m > l) {
            int rounds = 0;
            do {
                // Implicit shift.
                double g = d[l];
                // e[l] is non-zero here, and r takes the sign of p so that p + r cannot cancel.
                // With d[l] = d[l + 1] = 2 and e[l] = 1, both entries and the shift h become 1;
                // the rotation then gives 0 and 2, and adding f back yields 1 and 3.
                double p = (d[l + 1] - g) / (2.0 * e[l]);
                double r = hypotSimple(p, 1.0);
                if (p < 0) {
                    r = -r;
                }
                d[l] = e[l] / (p + r);
                d[l + 1] = e[l] * (p + r);
                const double dl1 = d[l + 1];
                double h = g - d[l];
                for (int i = l + 2; i < 3; ++i) {
                    d[i] -= h;
                }
                f += h;

                // QL transformation.
                p = d[m];
                double c = 1.0;
                double c2 = c;
                double c3 = c;
                const double el1 = e[l + 1];
                double s = 0.0;
                double s2 = 0.0;
                for (int i = m - 1; i >= l; --i) {
                    c3 = c2;
                    c2 = c;
                    s2 = s;
                    g = c * e[i];
                    h = c * p;
                    r = hypotSimple(p, e[i]);
                    e[i + 1] = s * r;
                    s = e[i] / r;
                    c = p / r;
                    p = c * d[i] - s * g;
                    d[i + 1] = h + s * (c * g + s * d[i]);
                    // Rotates columns i and i + 1 of V along with d and e, which keeps the columns
                    // orthonormal.
                    for (int k = 0; k < 3; ++k) {
                        h = V[k][i + 1];
                        V[k][i + 1] = s * V[k][i] + c * h;
                        V[k][i] = c * V[k][i] - s * h;
                    }
                }
                p = -s * s2 * c3 * el1 * e[l] / dl1;
                e[l] = s * p;
                d[l] = c * p;
                ++rounds;
            } while (std::fabs(e[l]) > eps * tst1 && rounds < kTridiagonalQlMaxRounds);
        }
        // f is the sum of all shifts so far and is not reset between values of l, because the
        // later entries were shifted too.
        d[l] = d[l] + f;
        e[l] = 0.0;
    }

    // Sort eigenvalues and their vectors ascending; equal values keep their order.
    for (int i = 0; i < 2; ++i) {
        int k = i;
        double p = d[i];
        for (int j = i + 1; j < 3; ++j) {
            if (d[j] < p) {
                k = j;
                p = d[j];
            }
        }
        if (k != i) {
            d[k] = d[i];
            d[i] = p;
            for (int j = 0; j < 3; ++j) {
                std::swap(V[j][i], V[j][k]);
            }
        }
    }
}

// Works on a copy in V, so both stages can run in place. Column k of V is the eigenvector for
// d[k], with d ascending.
void symmetricEigen3(const double A[3][3], double V[3][3], double d[3]) {
    double e[3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            V[r][c] = A[r][c];
        }
    }
    tridiagonalize(V, d, e);
    tridiagonalQl(V, d, e);
}

} // namespace glframework::detail
