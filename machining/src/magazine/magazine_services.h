#pragma once
// What the tool magazine dialog asks of the controller: the tool library,
// the magazine's holders and the language texts. The dialog applies every
// change through it at once and keeps nothing itself; a refusal has already
// been explained to the user by the controller.
#include <controllor/tool_info.h>

#include <memory>
#include <string>

namespace magazine {

class MagazineServices {
public:
    virtual ~MagazineServices() = default;

    virtual std::wstring Text(const wchar_t* key) = 0;
    virtual std::wstring ProgramFolder() = 0;
    virtual bool Chinese() = 0;

    virtual int TypeCount() = 0;
    virtual std::wstring TypeName(int type) = 0;

    virtual int ToolCount() = 0;
    virtual bool Tool(int index, TOOL_INFO& out) = 0;
    virtual bool AppendTool(const TOOL_INFO& tool) = 0;
    virtual bool ModifyTool(int index, const TOOL_INFO& tool) = 0;
    virtual bool DeleteTool(int index) = 0;

    // Holders are indexed from 0 unless a call says otherwise.
    virtual int HolderCount() = 0;
    // The holder's record; true when it stands at the change position.
    virtual bool Holder(int holder, TOOL_INFO& out) = 0;
    virtual bool Ready(int holder) = 0;
    // holderNumber counts from 1; lock: take the engine mutex.
    virtual bool Mount(int libraryIndex, int holderNumber, bool lock) = 0;
    virtual bool Remove(int holder) = 0;
    virtual bool ReadyForRemoveAll() = 0;
};

// The controllor library's exports.
std::unique_ptr<MagazineServices> ControllerMagazineServices();

}  // namespace magazine
