#pragma once
// CVintrelPar: the PAR page (template 1004): the parameter list read from the
// parameter file, its bit-name line and the selection caption.
#include "controls/vintrel_base_static.h"
#include "pages/par/list_static.h"
#include "pages/par/par_file.h"
#include "pages/vintrel_page.h"

class CVintrelPar : public CVintrelPage {
public:
    CVintrelPar();

    void SetSoftKeyLabels() override;
    // The selection caption for the list's current cell.
    void ShowSelection();
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnCursorLeft() override;
    void OnCursorRight() override;

    // Reads the parameter file beside the program once; zeros without it.
    void LoadParFile();
    // The text a value shows: bit parameters as eight digits.
    static QString ParameterText(std::int32_t value, bool bits);

    CListStatic& List() { return m_list; }
    CVintrelBaseStatic& BitNames() { return m_bitNames; }

protected:
    void OnInitDialog() override;

private:
    void FillList();

    CVintrelBaseStatic m_numberCaption;
    CVintrelBaseStatic m_dataCaption;
    CVintrelBaseStatic m_bitNames;
    CListStatic m_list;
    vintrel::ParameterBlock m_block;
};
