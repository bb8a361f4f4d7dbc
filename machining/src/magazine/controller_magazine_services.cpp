/*
 * Implements the magazine dialog's MagazineServices on the controller's C functions and holds no
 * state. Those take their arguments by address and answer with pointers or numbers; the class
 * turns them into strings and bools.
 */
#include "magazine/magazine_services.h"

#include <controllor/con.h>

namespace magazine {
namespace {

// A null pointer becomes an empty string, as std::wstring must not be built from null.
std::wstring TextOf(const wchar_t* text) { return text ? text : L""; }

class ConMagazineServices final : public MagazineServices {
public:
    std::wstring Text(const wchar_t* key) override { return TextOf(conSysLoadLanString(key)); }
    std::wstring ProgramFolder() override { return TextOf(conSysGetProgPath()); }
    bool Chinese() override {
        const unsigned char* code = conSysGetLanguageCode();
        // A first byte of 0 selects Chinese; without a code the answer is no.
        return code && *code == 0;
    }
    int TypeCount() override { return conToolMagTypeCount(); }
    std::wstring TypeName(int type) override { return TextOf(conToolMagGetToolTypeText(&type)); }
    int ToolCount() override { return conToolGetToolCount(); }
    bool Tool(int index, TOOL_INFO& out) override { return conToolGetToolInfo(&index, &out) != 0; }
    bool AppendTool(const TOOL_INFO& tool) override { return conToolAppendTool(&tool) != 0; }
    bool ModifyTool(int index, const TOOL_INFO& tool) override { return conToolModifyTool(&index, &tool) != 0; }
    bool DeleteTool(int index) override { return conToolDelTool(&index) != 0; }
    int HolderCount() override { return conGetTurretStationCount(); }
    bool Holder(int holder, TOOL_INFO& out) override {
        // The holder is cut to one byte: 0 to 255 pass unchanged, 256 would become 0.
        unsigned char index = static_cast<unsigned char>(holder);
        return conTurretGetToolInfo2(&index, &out) != 0;
    }
    bool Ready(int holder) override { return conTurretToolReady(&holder) != 0; }
    // Takes the library index from 0 but the holder number from 1, unlike the other holder calls,
    // which the dialog gives an index from 0.
    bool Mount(int libraryIndex, int holderNumber, bool lock) override {
        unsigned char number = static_cast<unsigned char>(holderNumber);
        unsigned char take = lock ? 1 : 0;
        return conPutToolNoMesh(&libraryIndex, &number, &take) != 0;
    }
    bool Remove(int holder) override {
        unsigned char all = 0;
        return conRemoveTool(&holder, &all) != 0;
    }
    bool ReadyForRemoveAll() override { return conTurretIfReadyForRemoveAllTools() != 0; }
};

}  // namespace

std::unique_ptr<MagazineServices> ControllerMagazineServices() { return std::make_unique<ConMagazineServices>(); }

}  // namespace magazine
