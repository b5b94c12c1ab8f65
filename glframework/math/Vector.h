#pragma once

// Small float vectors: Vec2, Vec3, Vec4.
//
// Conventions of the whole linear algebra library:
// - All arithmetic is in 32-bit floats; only the eigen-decomposition works in double.
// - Vectors are plain values of exactly 2, 3 or 4 contiguous floats: mesh vertex records
//   embed them back to back and uniform setters hand data() straight to OpenGL.
// - Default construction leaves the components uninitialised, so arrays of vertex records
//   cost nothing until they are filled.
// - Angles are radians everywhere; toRadians converts degrees (perspective takes degrees).

#include <cmath>
#include <type_traits>

namespace glframework {

/// Two floats x, y: a texture coordinate or a 2D point. A plain value of
/// exactly two contiguous floats.
struct Vec2 {
    float x; ///< First component.
    float y; ///< Second component.

    /// Components left uninitialised.
    Vec2() = default;
    /// (x_, y_).
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    /// Pointer to x, for OpenGL uploads.
    const float* data() const { return &x; }
};

/// Three floats x, y, z: a position, direction, normal or colour. A plain value
/// of exactly three contiguous floats.
struct Vec3 {
    float x; ///< First component.
    float y; ///< Second component.
    float z; ///< Third component.

    /// (0, 0, 0), ready before any code of the program runs.
    static const Vec3 zero;
    /// (1, 1, 1), ready before any code of the program runs.
    static const Vec3 one;

    /// Components left uninitialised.
    Vec3() = default;
    /// (s, s, s).
    constexpr explicit Vec3(float s) : x(s), y(s), z(s) {}
    /// (x_, y_, z_).
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    /// Pointer to x, for OpenGL uploads.
    const float* data() const { return &x; }
    /// Component i by value: 0 = x, 1 = y, 2 = z; i must be 0, 1 or 2.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    /// Component-wise sum into this vector; returns it.
    Vec3& operator+=(const Vec3& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    /// Every component times s; returns this vector.
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    /// New vector with every component negated.
    Vec3 operator-() const { return Vec3(-x, -y, -z); }

    /// x² + y² + z² in float.
    float lengthSq() const { return x * x + y * y + z * z; }
    /// Square root of lengthSq(): the sum is rounded to float, the root taken in double.
    float length() const { return static_cast<float>(std::sqrt(static_cast<double>(lengthSq()))); }
    /// Clamps x, y, z in turn into [lo, hi] (below lo -> lo, else above hi -> hi); NaN stays
    /// NaN and lo <= hi is not checked. Returns this vector.
    Vec3& clamp(float lo, float hi);
    /// Index of the component with the largest magnitude; ties keep the lower index and a
    /// NaN component is never taken.
    int dominantAxis() const;
};

/// Four floats x, y, z, w: a homogeneous point or an RGBA colour. A plain value
/// of exactly four contiguous floats.
struct Vec4 {
    float x; ///< First component.
    float y; ///< Second component.
    float z; ///< Third component.
    float w; ///< Fourth component: 1 for a point, 0 for a direction, alpha for a colour.

    /// Components left uninitialised.
    Vec4() = default;
    /// (x_, y_, z_, w_).
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// (v.x, v.y, v.z, w_): for a point pass w_ = 1, for a direction w_ = 0.
    constexpr Vec4(const Vec3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    /// Pointer to x, for OpenGL uploads.
    const float* data() const { return &x; }
};

static_assert(sizeof(Vec2) == 2 * sizeof(float) && std::is_standard_layout_v<Vec2> &&
                  std::is_trivial_v<Vec2>,
              "Vec2 must be exactly two floats");
static_assert(sizeof(Vec3) == 3 * sizeof(float) && std::is_standard_layout_v<Vec3> &&
                  std::is_trivial_v<Vec3>,
              "Vec3 must be exactly three floats");
static_assert(sizeof(Vec4) == 4 * sizeof(float) && std::is_standard_layout_v<Vec4> &&
                  std::is_trivial_v<Vec4>,
              "Vec4 must be exactly four floats");

// The small operations below are inline: they sit in the inner loops of the mesh and
// transform code, where a call would cost more than the arithmetic.

/// Component-wise sum.
inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return Vec3(a.x + b.x, a.y + b.y, a.z + b.z);
}
/// Component-wise difference.
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return Vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}
/// Every component times s.
inline Vec3 operator*(float s, const Vec3& v) {
    return Vec3(s * v.x, s * v.y, s * v.z);
}
/// Every component divided by s: three divisions, not a multiplication by 1/s, so the
/// result is exactly rounded.
inline Vec3 operator/(const Vec3& v, float s) {
    return Vec3(v.x / s, v.y / s, v.z / s);
}
/// a.x·b.x + a.y·b.y + a.z·b.z in float.
inline float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
/// Right-handed cross product.
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
/// v / v.length(). Not guarded: the zero vector gives NaN components (0/0); callers that can
/// meet one test lengthSq() first.
inline Vec3 normalize(const Vec3& v) {
    return v / v.length();
}
/// A vector of length |len| in a random direction drawn from the cube [-1, 1]³ (so not
/// uniform on the sphere), with draws of squared length below 0.0001 rejected. Uses the C
/// library's rand(), which this library never seeds.
Vec3 randomVector(float len);

/// Degrees to radians in single precision: degrees·3.1415927/180, rounded to float once.
/// The product is formed first; it is exact in double (two 24-bit significands). The
/// division by 180 is done as a multiplication by the double nearest 1/180 (which is 180
/// times too large by less than 2⁻⁵⁴): that changes the double quotient by at most one ulp
/// and never across a float rounding boundary, so the float result is the one of the
/// division for every input (checked over all 2³² floats). Multiplying degrees by a
/// precomputed π/180 instead would round differently for some inputs.
inline float toRadians(float degrees) {
    const double pi = 3.1415927410125732; // the single-precision π widened to double
    return static_cast<float>(static_cast<double>(degrees) * pi * (1.0 / 180.0));
}

} // namespace glframework
