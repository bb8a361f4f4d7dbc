// The soft keys under the screen: "<" and ">" move through the page menu,
// the five keys choose a page from it or a view of the current page.
#include "system/vintrel_sys.h"

#include <controllor/con.h>

#include <algorithm>

using namespace vintrel::keys;

// The two menu keys are handled before the power check and so work with the controller off. The
// flag decides what the other five mean: 2004 chooses Oft in the menu's level 0 but is SetWork on
// kSet.
void CVintrelSYS::OnSoftKey(int controlId)
{
    if (controlId == id::kSoftPrevious) return OnSoftPrevious();
    if (controlId == id::kSoftNext) return OnSoftNext();
    if (!conIsPowerOn()) return;
    if (m_pageMenuFlag) OnMenuChoice(MenuChoiceOf(controlId, m_pageMenuLevel));
    else OnPageSoftKey(PageSoftKeyOf(controlId, m_currentPage));
}

// With the menu open this steps back one level, stopping at 0. With it closed it opens the menu
// over the current page.
void CVintrelSYS::OnSoftPrevious()
{
    if (m_pageMenuFlag) {
        m_pageMenuLevel = std::max(0, m_pageMenuLevel - 1);
        SetPageMenuLabels();
        return;
    }
    m_pageMenuFlag = 1;
    // Must run before m_currentPage becomes kMenu, as the page being left is read from it.
    if (m_currentPage == kPrg) m_prg.OnMenuKey();
    else if (m_currentPage == kSet) m_set->m_subView = 0;
    m_currentPage = kMenu;
    m_inputLine.hide();
    ShowPage();
    SetPageMenuLabels();
}

void CVintrelSYS::OnSoftNext()
{
    if (!m_pageMenuFlag) return;
    // Set rather than counted up, because MenuChoiceOf knows only levels 0 and 1; pressing again
    // changes nothing.
    m_pageMenuLevel = 1;
    SetPageMenuLabels();
}

// Each case selects the page and prepares its labels or view; the common end closes the menu and
// shows the page.
void CVintrelSYS::OnMenuChoice(MenuChoice choice)
{
    switch (choice) {
    case MenuChoice::Pos:
        m_currentPage = kPos;
        m_pos.RefreshView();
        m_pos.SetSoftKeyLabels();
        break;
    case MenuChoice::Prg:
        m_currentPage = kPrg;
        m_prg.SetSoftKeyLabels();
        m_prg.ShowView();
        break;
    case MenuChoice::Oft:
        m_currentPage = kOft;
        m_offset.SetSoftKeyLabels();
        m_offset.ShowEntry();
        break;
    case MenuChoice::Par:
        m_currentPage = kPar;
        m_inputLine.hide();
        m_par.SetSoftKeyLabels();
        break;
    case MenuChoice::Dgn:
    case MenuChoice::Alm:
        m_currentPage = kBlank;
        m_inputLine.hide();
        break;
    case MenuChoice::Gra:
        m_currentPage = kGra;
        m_inputLine.hide();
        // ShowEntry follows because with English texts it replaces these labels with its own.
        m_prg.SetSoftKeyLabels();
        m_gra.ShowEntry();
        break;
    case MenuChoice::Set:
        m_currentPage = kSet;
        m_set->ShowSubView();
        m_set->SetSoftKeyLabels();
        break;
    case MenuChoice::Ind:
        m_currentPage = kInd;
        m_inputLine.hide();
        break;
    // Returns before the common end, so the menu stays open and the page unchanged.
    case MenuChoice::Mac:
    case MenuChoice::None: return;
    }
    m_pageMenuFlag = 0;
    ShowPage();
    // PAR from the menu shows its page as the PAR key does, with its
    // selection caption.
    if (choice == MenuChoice::Par) m_par.ShowSelection();
}

void CVintrelSYS::OnPageSoftKey(const PageSoftKey& key)
{
    switch (key.kind) {
    case PageSoftKey::PosView:
        // The view and display mode are set before RefreshView, so that the refresh runs with both
        // in place.
        m_pos.m_view = key.view;
        conSetPosDisplayMode(key.displayMode);
        m_pos.RefreshView();
        break;
    case PageSoftKey::PrgMdi: m_prg.ShowMdiView(); break;
    case PageSoftKey::PrgProgram: m_prg.ShowProgramView(); break;
    case PageSoftKey::PrgDirectory: m_prg.ShowDirectoryView(); break;
    case PageSoftKey::SetWork:
        // The first press only chooses the work coordinates.
        if (m_set->m_subView != 0) {
            m_inputLine.show();
            m_inputLine.Clear();
            conSetPosDisplayMode(5);
            m_set->m_subView = 3;
            m_set->ShowSubView();
        } else {
            // OnSoftPrevious sets m_subView to 0 when it opens the menu over kSet. From 0 only the
            // number changes here; a later press that finds 3 takes the branch above.
            m_set->m_subView = 3;
        }
        break;
    case PageSoftKey::None: break;
    }
}
