#pragma once

// The whole linear algebra library in one include. Conventions: row-major storage, column
// vectors, A·B applies B first, translation in the last column, upload with GL_TRUE,
// clockwise rotation sense, radians (perspective's field of view in degrees).

#include "glframework/math/EulerAngles.h"
#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Transform.h"
#include "glframework/math/Vector.h"
