// What the keys read and set of the window: the key context, the lamps and
// the program view's run display.
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

using namespace vintrel;

keys::VintrelKeyContext CVintrelSYS::KeyContext()
{
    keys::VintrelKeyContext context;
    context.panelPower = m_panelPower != 0;
    context.page = m_currentPage;
    context.pageMenu = m_pageMenuFlag != 0;
    context.pageMenuLevel = m_pageMenuLevel;
    context.shift = m_shift != 0;
    context.runMode = ProgramRunMode();
    return context;
}

void CVintrelSYS::SetLamp(int index, bool lit)
{
    if (CCtrlStaticKey* lamp = Lamp(index)) lamp->SetLit(lit);
}

bool CVintrelSYS::LampLit(int index) const
{
    const CCtrlStaticKey* lamp = Lamp(index);
    return lamp != nullptr && lamp->IsLit();
}

void CVintrelSYS::SetProgramRunMode(bool on)
{
    m_prg.ProgramView().SetLineMode(on);
    m_prg.ProgramView().update();
}

bool CVintrelSYS::ProgramRunMode()
{
    return m_prg.ProgramView().IsLineMode();
}
