#pragma once

// The whole linear algebra library in one include. Conventions: row-major storage, column
// vectors, A·B applies B first, translation in the last column, upload with GL_TRUE,
// clockwise rotation sense, radians (perspective's field of view in degrees).

#include "framework/math/EulerAngles.h"
#include "framework/math/Mat3.h"
#include "framework/math/Mat4.h"
#include "framework/math/SymmetricEigen.h"
#include "framework/math/Transform.h"
#include "framework/math/Vector.h"
