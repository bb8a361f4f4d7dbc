/*
 * Checks a tool record against the limits for its type and returns the message for the first one
 * it breaks, or nullopt when it passes. Geometry is tested first and the tool number last. The
 * order of the tests matters, because later limits are computed from values that earlier tests
 * have already bounded. Comparisons are written so that a value that is not a number fails them.
 * Message texts come from the caller's lookup, so nothing is displayed here.
 */
#include "controller/tool_check.h"

#include <platform/message_format.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// This type skips all geometry tests; only its tool number is checked.
constexpr unsigned char kEdgeFinder = 18;

bool OneOf(unsigned char type, std::initializer_list<int> types)
{
    for (int t : types) {
        if (t == type)
            return true;
    }
    return false;
}

// A value that is not a number lies outside every range.
bool Outside(double value, double low, double high)
{
    return !(value >= low && value <= high);
}

// a > b, also when either is not a number.
bool NotAtMost(double a, double b)
{
    return !(a <= b);
}

// Types whose geometry is a round body: no tool width, no insert plate.
bool IsRoundBody(unsigned char type)
{
    return OneOf(type, {4, 10, 13, 14, 15, 16, 17});
}

// Holds references to the record and the lookup, so it must not outlive either.
// CheckToolParameters uses it within a single expression.
class Checker {
public:
    Checker(const TOOL_INFO& record, const ToolTextLookup& text) : r_(record), text_(text) {}

    std::optional<std::wstring> Run() const
    {
        const unsigned char type = r_.T_TYPE;
        if (type != kEdgeFinder) {
            if (auto m = Geometry(type))
                return m;
        }
        if (Outside(r_.T_TN, 1, 99))
            return Range(text_(L"TOOLDLG_TOOLNO"), 1, 99);
        return std::nullopt;
    }

private:
    std::optional<std::wstring> Geometry(unsigned char type) const
    {
        const double insertWidth = r_.T_INSERT_WIDTH;
        const double thickness = r_.T_INSERT_THICKNESS;
        // Type 16 is exempt because its length is compared with its radius in the last test
        // instead.
        if (type != 16 && Outside(r_.T_L, 30, 190))
            return Range(text_(L"IDC_TOOLS_LENGTH_STATIC"), 30, 190);
        if (!IsRoundBody(type) && Outside(r_.T_W, 6, 30))
            return Range(text_(L"IDC_TOOLS_WIDTH_STATIC"), 6, 30);
        if (OneOf(type, {4, 10, 13, 15, 16, 17}) && Outside(r_.T_D, 2, 30))
            return Range(text_(L"IDC_TOOLS_DIA_STATIC"), 2, 30);
        if (type == 14 && Outside(r_.T_D, 30, 160))
            return Range(text_(L"IDC_TOOLS_DIA_STATIC"), 30, 160);
        // The width is already known to be 6 to 30 here, so the limit lies between 3 and 15. A
        // tool 8 wide may have a thickness of 4 at most, although the fixed range below would
        // allow 10.
        if (!IsRoundBody(type) && NotAtMost(thickness, r_.T_W / 2))
            return text_(L"IDC_TOOLS_PARAM_WARNING_THICKOVERWID");
        if (!IsRoundBody(type) && Outside(thickness, 1, 10))
            return Range(Insert(L"TOOLDLG_INSTTHICK"), 1, 10);
        // Has to run before the nose radius test, which takes half the insert width as its upper
        // limit: a width of 4 allows a radius from 0 to 2.
        if (auto m = InsertWidth(type))
            return m;
        if (OneOf(type, {0, 1}) && Outside(r_.T_NoseR, 0, insertWidth / 2))
            return Range(Insert(L"TOOLDLG_NOSER"), 0, insertWidth / 2);
        if (!OneOf(type, {1, 4, 10, 12, 13, 14, 15, 16, 17}) && Outside(r_.T_INSERT_LENGTH, 3, 20))
            return Range(Insert(L"IDC_TOOLS_LENGTH_STATIC"), 3, 20);
        // With a diameter of 12 the length must be at least 6. The extra test for a finite length
        // is needed because infinity would pass the comparison, and this type has no upper limit
        // on length.
        if (type == 16 && (NotAtMost(r_.T_D / 2, r_.T_L) || !std::isfinite(r_.T_L)))
            return platform::FormatMessageText(text_(L"IDC_TOOLS_PARAM_WARNING_GREATER"),
                                     {text_(L"IDC_TOOLS_LENGTH_STATIC"), text_(L"IDC_TOOLS_PARAM_RADIUS")});
        return std::nullopt;
    }

    // Each type meets only its own rules, and a type named in none of them passes. Types 0 and 8
    // have no fixed range; their insert is measured against the tool width.
    std::optional<std::wstring> InsertWidth(unsigned char type) const
    {
        const double width = r_.T_INSERT_WIDTH;
        const std::wstring name = Insert(L"IDC_TOOLS_WIDTH_STATIC");
        if (OneOf(type, {3, 6}) && Outside(width, 1, 5))
            return Range(name, 1, 5);
        if (type == 1 && Outside(width, 3, 15))
            return Range(name, 3, 15);
        if (OneOf(type, {0, 8}) && ProfileTooWide())
            return platform::FormatMessageText(text_(L"IDC_TOOLS_PARAM_WARNING_OVERSIZE"),
                                     {text_(L"TOOLDLG_INSERT"), text_(L"IDC_TOOLS_WIDTH_STATIC")});
        if (OneOf(type, {2, 5, 12}) && Outside(width, 0.5, 10))
            return Range(name, 0.5, 10);
        // The fixed range has already passed at this point. The insert must also be at least as
        // wide as its thickness divided by the tangent of its angle: a thickness of 4 at a tangent
        // of 0.5 needs a width of 8.
        if (type == 12) {
            // A flat insert angle leaves no width to compare with.
            const double tangent = std::tan(r_.GetInsertAngle());
            if (tangent == 0.0 || !std::isfinite(tangent))
                return Range(name, 0.5, 10);
            const double least = r_.T_INSERT_THICKNESS / tangent;
            if (!(width >= least))
                return Range(name, least + 0.5, 10);
        }
        return std::nullopt;
    }

    // Compares the extent of the insert's profile with a share of the tool width, chosen by the
    // insert angle in degrees. For a tool 20 wide the limit is 16 below 90 degrees and 13 from 90
    // upwards. An angle that is not a number reaches the last case and counts as too wide.
    bool ProfileTooWide() const
    {
        const InsertProfile p = CalcInsertProfile(r_);
        const double angle = r_.T_INSERT_R;
        if (angle < 90)
            return NotAtMost(std::fabs(p.o1) + std::fabs(p.o3), 0.8 * r_.T_W);
        if (angle == 90)
            return NotAtMost(std::fabs(p.o3), 0.65 * r_.T_W);
        // The part of the edge that leans past the right angle. At 120 degrees and an insert width
        // of 10 it is sin(30°) * 10 = 5, which leaves 8 of the 13 for o3 on a tool 20 wide.
        const double overhang = std::sin(angle * std::numbers::pi / 180.0 - std::numbers::pi / 2) * r_.T_INSERT_WIDTH;
        return NotAtMost(std::fabs(p.o3) + std::fabs(overhang), 0.65 * r_.T_W);
    }

    std::wstring Insert(std::wstring_view key) const { return text_(L"TOOLDLG_INSERT") + text_(key); }

    std::wstring Range(const std::wstring& name, double low, double high) const
    {
        return platform::FormatMessageText(text_(L"IDC_TOOLS_PARAM_WARNING"), {name, low, high});
    }

    const TOOL_INFO& r_;
    const ToolTextLookup& text_;
};

}  // namespace

std::optional<std::wstring> CheckToolParameters(const TOOL_INFO& record, const ToolTextLookup& text)
{
    return Checker(record, text).Run();
}
