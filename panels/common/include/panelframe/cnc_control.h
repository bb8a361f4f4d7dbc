#pragma once
// The machine-key interface every window of a panel plug-in shares (second
// base of the system window and of the operator panels). Here: the owner link
// that ties an operator panel to its system window.
class CSystemBase;

class CCNCControl {
public:
    virtual ~CCNCControl() = default;

    // The plug-in's system window, not owned; set on operator panels, null in
    // system windows.
    void SetOwner(CSystemBase* owner) { m_owner = owner; }
    CSystemBase* GetOwner() const { return m_owner; }

protected:
    CSystemBase* m_owner = nullptr;
};
