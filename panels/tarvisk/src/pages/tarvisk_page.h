#pragma once
// CTarviskPage: one page of the imitated screen (template 2296), a child of
// the system window over the part between the title bar and the key-in
// zone. Entered when its page key is pressed; told where the key-in zone is.
#include <panelframe/panel_dialog.h>
#include <platform/wintypes.h>

class CTarviskPage : public CPanelDialog {
public:
    static constexpr int kTemplateId = 2296;

    CTarviskPage() : CPanelDialog(kTemplateId) {}

    virtual void OnEnter() { ++entries_; }
    virtual void Relayout(const RECT& keyInRect) { keyInRect_ = keyInRect; }

    int Entries() const { return entries_; }
    const RECT& KeyInRect() const { return keyInRect_; }
    // Which of the page's views shows.
    int view = 0;

private:
    int entries_ = 0;
    RECT keyInRect_{};
};
