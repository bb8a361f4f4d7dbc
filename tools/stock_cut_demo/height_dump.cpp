/*
 * Serialises a stock's faces in their stored order, naming each by its exact runtime type.
 */
#include "height_dump.h"

#include <cstdio>
#include <typeinfo>

namespace {

// typeid matches the exact class, so a class derived from a listed one falls through to "CSquare".
const char* FaceType(const CSquare& face) {
    if (typeid(face) == typeid(CCircularFace)) return "CCircularFace";
    if (typeid(face) == typeid(CSideFace)) return "CSideFace";
    if (typeid(face) == typeid(CSquareLeft)) return "CSquareLeft";
    if (typeid(face) == typeid(CSquareRight)) return "CSquareRight";
    if (typeid(face) == typeid(CSquareFront)) return "CSquareFront";
    if (typeid(face) == typeid(CSquareBack)) return "CSquareBack";
    return "CSquare";
}

}  // namespace

std::string DumpHeights(const CMachineWorkpiece& stock) {
    std::string text;
    char line[96];
    for (const auto& face : stock.Faces()) {
        std::snprintf(line, sizeof line, "face %s %d %d\n", FaceType(*face), face->Grid().nx, face->Grid().nz);
        text += line;
        for (float h : face->Heights()) {
            // Even the largest float, 39 digits before the point, fits in line; six decimals hide
            // smaller differences.
            std::snprintf(line, sizeof line, "%.6f\n", static_cast<double>(h));
            text += line;
        }
    }
    return text;
}
