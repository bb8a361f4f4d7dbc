#pragma once
// The seven pages of the Vintrel screen, created hidden in the screen area
// and shown one at a time. Each keeps its owner, the system window; the
// program page also holds the program view and the open program's name.
#include <panelframe/edit_static.h>
#include <panelframe/panel_dialog.h>

#include <QString>

class CVintrelSYS;

class CVintrelPage : public CPanelDialog {
public:
    explicit CVintrelPage(int templateId) : CPanelDialog(templateId) {}
    void SetOwner(CVintrelSYS* owner) { m_owner = owner; }
    CVintrelSYS* Owner() const { return m_owner; }
    int TemplateId() const { return m_templateId; }

private:
    CVintrelSYS* m_owner = nullptr;
};

class CVintrelPos : public CVintrelPage {
public:
    CVintrelPos();
    // The display view: 3 shows every position.
    int m_view = 3;
};

class CVintrelPrg : public CVintrelPage {
public:
    CVintrelPrg();
    // Opens program name (number) from the controller's list into the view;
    // false for number -1 or a program the controller cannot open.
    bool OpenProgram(const QString& name, int number, bool clearInput);
    CEditStatic& ProgramView() { return m_programView; }
    QString m_programName;
    // 0 program text, 6 after an open, 11 MDI.
    int m_view = 0;

protected:
    void OnInitDialog() override;

private:
    CEditStatic m_programView;
};

class CVintrelGra : public CVintrelPage {
public:
    CVintrelGra();
};

class CVintrelPar : public CVintrelPage {
public:
    CVintrelPar();
};

class CVintrelSet : public CVintrelPage {
public:
    CVintrelSet();
    // 0 before the SET key first chose it, then 3 (work coordinates).
    int m_subView = 0;
};

// The turning machine's setting page.
class CVintrelSetT : public CVintrelSet {};

class CVintrelIndex : public CVintrelPage {
public:
    CVintrelIndex();
};

class CVintrelOffset : public CVintrelPage {
public:
    CVintrelOffset();
};
