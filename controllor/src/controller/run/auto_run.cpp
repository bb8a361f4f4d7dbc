// The automatic run on worker thread 4: parse the program with progress to
// the loading dialog, fill the trace with its tool path, replay it.
#include "controller/engine_lock.h"
#include "controller/machine_controllor.h"
#include "controller/system_controller.h"

#include <lomdrak/Lomdrak.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// One colour component, 0 to 1, as a byte (truncated).
std::uint32_t ColourByte(float component)
{
    return static_cast<std::uint32_t>(std::clamp(component, 0.0f, 1.0f) * 255.0f);
}

std::int32_t Argb(const D3DCOLORVALUE& c)
{
    return static_cast<std::int32_t>(ColourByte(c.a) << 24 | ColourByte(c.r) << 16 | ColourByte(c.g) << 8 |
                                     ColourByte(c.b));
}

std::wstring Copy(const wchar_t* text) { return text ? text : L""; }

template <class Visit>
void ForEachElement(const ToolPathList& path, Visit visit)
{
    for (const ToolPathElementArray* block : path) {
        if (!block)
            continue;
        for (const ToolPathElement* element : *block)
            if (element)
                visit(*element);
    }
}

}  // namespace

void AutoRunJob(CMachineControllor& controller) { controller.AutoRunThread(); }

void CMachineControllor::AutoRunThread()
{
    const int bufferKind = state_.GetMode() == kModeMdi ? 1 : 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (drives_.size() >= 3) {
        x = drives_[0]->GetMachinePosition();
        y = drives_[1]->GetMachinePosition();
        z = drives_[2]->GetMachinePosition() + toolOffset_;
    }
    CSystemController* system = conSysGetSysController();
    const int startLine = system ? system->Programs().StartLine() : 0;
    ParseAndBuildPath(bufferKind, startLine, x, y, z);
    if (!interpolation_.IsRunning()) {
        // Stopped while the path was built: the stop cleared the trace
        // before the path arrived.
        EngineLock lock;
        trace_.Clear();
    }
    // Also after program errors: the interpreter replays what it holds (and
    // tells the loading dialog that the replay begins).
    Code_AutoRun();
    interpolation_.SetCycle(0);
}

void CMachineControllor::ParseAndBuildPath(int bufferKind, int startLine, double x, double y, double z)
{
    runCutShort_ = false;
    int slot = bufferKind;
    const std::wstring text = Copy(Code_GetCodeStr(&slot));
    const std::wstring folder = Copy(Code_GetFolder(&slot));
    const std::wstring name = Copy(Code_GetNCName(&slot));
    Code_ParsingFromBuffer(&startLine, text.c_str(), folder.c_str(), name.c_str(), &x, &y, &z);
    {
        EngineLock lock;
        trace_.Clear();
    }
    // Program errors are shown while the path is built: no lock held then.
    // The vertices are made outside the lock too and handed over whole.
    std::vector<ColouredVertex> vertices;
    if (const ToolPathList* path = Code_CutterPath()) {
        std::size_t count = 0;
        ForEachElement(*path, [&](const ToolPathElement& element) { count += element.points.size(); });
        vertices.reserve(count);
        ForEachElement(*path, [&](const ToolPathElement& element) {
            const std::int32_t colour = Argb(element.style.colour);
            for (const VECTOR3D& point : element.points)
                vertices.push_back(CTraceLines::MakeVertex(point.x, point.y, point.z, colour));
        });
    }
    EngineLock lock;
    trace_.SetVertices(std::move(vertices));
    trace_.Rebuild();
}
