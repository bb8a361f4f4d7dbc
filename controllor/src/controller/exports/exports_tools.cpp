// The tool library exports. The library belongs to the controller; rows
// that change a tool also keep the magazine and the spindle in step.
#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"
#include "controller/tool_mag.h"

#include <controllor/con.h>

namespace {

// Asks the controller on each call and keeps no pointer here. Null means either that there is no
// controller or that it has no library, so callers need only one test.
CToolMag* Library()
{
    CMachineControllor* controller = ControllerInstance();
    return controller ? controller->ToolMag() : nullptr;
}

}  // namespace

extern "C" {

CToolMag* conToolCreateToolMag(const wchar_t* fileName)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !fileName)
        return nullptr;
    return controller->CreateToolMag(fileName);
}

int conToolGetToolCount()
{
    CToolMag* library = Library();
    return library ? library->GetToolCount() : 0;
}

// The tool is written into the caller's struct; on a null argument or a missing controller the
// struct stays untouched and the answer is 0.
unsigned char conToolGetToolInfo(int* index, TOOL_INFO* out)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !index || !out)
        return 0;
    return controller->GetLibraryTool(*index, *out) ? 1 : 0;
}

// Goes to the controller instead of Library(), because a change made on the library alone would
// bypass the controller's handling of the magazine and spindle. conToolDelTool takes the same
// route.
unsigned char conToolModifyTool(int* index, const TOOL_INFO* tool)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !index || !tool)
        return 0;
    return controller->ModifyLibraryTool(*index, *tool) ? 1 : 0;
}

void conToolSetStationNo(int* index, unsigned char* station)
{
    CToolMag* library = Library();
    if (library && index && station)
        library->SetStationNo(*index, *station);
}

unsigned char conToolDelTool(int* index)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !index)
        return 0;
    return controller->DeleteLibraryTool(*index) ? 1 : 0;
}

unsigned char conToolAppendTool(const TOOL_INFO* tool)
{
    CToolMag* library = Library();
    // The conditional applies to the whole chain of tests, and AppendTool runs only when both the
    // library and the tool exist.
    return library && tool && library->AppendTool(*tool) ? 1 : 0;
}

int conToolMagTypeCount()
{
    CToolMag* library = Library();
    return library ? library->TypeCount() : 0;
}

// Answers an empty text, not null, when the library or index is missing.
const wchar_t* conToolMagGetToolTypeText(int* index)
{
    CToolMag* library = Library();
    if (!library || !index)
        return L"";
    return library->GetToolTypeText(*index);
}

}  // extern "C"
