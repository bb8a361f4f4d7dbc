#pragma once
// One point of a polygon or a triangle: x then y, nothing else (16 bytes for double).

template <class T>
struct TPoint2D {
    T x;
    T y;
};
