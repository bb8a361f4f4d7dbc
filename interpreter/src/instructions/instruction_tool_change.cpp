/*
 * Ends a tool change at the start point's plane position and the height answered for the
 * programmed tool. The path element and the report both read the end point that Compute stores, so
 * Compute has to run before them.
 */
#include "instructions/instruction_tool_change.h"

#include "geometry/plane_axes.h"
#include "instructions/machine_order_report.h"
#include "instructions/tool_change_height.h"
#include "storage/path_elements.h"

CGCInstructionChangeTool::CGCInstructionChangeTool(TransformList transforms, CGCInstruction* previous,
                                                   CGCBlock* owner, short kind)
    : CGCInstruction(std::move(transforms), previous, owner, kind, kSlotCount) {}

void CGCInstructionChangeTool::Compute() {
    // The height is a machine Z; the instruction keeps its point in plane
    // order like every other instruction.
    VECTOR3D end = StartPointXYZ();
    // The height must replace Z while the point is still in machine order. After the swap, index 2
    // need not be the machine Z, and another axis would be overwritten.
    end.z = lomdrak::ToolChangeHeight(ProgrammedAt(kSlotTool));
    SwapPlaneAxes(end, Plane());
    words_.SetActual3(end);
}

void CGCInstructionChangeTool::AddToToolPath(ToolPathElementArray& entry) {
    auto element = NewPathElement(kToolChangeStyle);
    element->points.push_back(StartPointXYZ());
    element->points.push_back(EndPointXYZ());
    element->style.count = static_cast<int>(element->points.size());
    entry.push_back(element.release());
}

bool CGCInstructionChangeTool::Execute(short kind, int lineIndex, const double* feed) {
    return lomdrak::ReportInMachineOrder(*this, kind, lineIndex, feed);
}
