#pragma once
// ToolLibrary: what the magazine needs of the controller's tool library: the
// library's tool of a number, and keeping the station (the holder a tool is
// mounted in) in step with the magazine. Called under the engine mutex.
#include <cstdint>

class CTool;

class ToolLibrary {
public:
    virtual ~ToolLibrary() = default;
    // The library's own tool object with this number; null when it has none.
    // The magazine changes fields of its record in place.
    virtual CTool* FindTool(std::int32_t toolNumber) = 0;
    // Records the station of a tool number (and saves the library's entry).
    virtual void SetStation(std::int32_t toolNumber, unsigned char station) = 0;
    // The tool number is no longer mounted anywhere.
    virtual void ClearStation(std::int32_t toolNumber) = 0;
};
