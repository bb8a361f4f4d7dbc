#pragma once
// CTarviskPage: one page of the imitated screen (template 2296), a child of
// the system window over the part between the title bar and the key-in
// zone. Entered when its page key is pressed; told where the key-in zone is.
#include <panelframe/panel_dialog.h>
#include <platform/wintypes.h>

class CTarviskSys;

class CTarviskPage : public CPanelDialog {
public:
    static constexpr int kTemplateId = 2296;

    CTarviskPage() : CPanelDialog(kTemplateId) {}

    virtual void OnEnter() { ++entries_; }
    virtual void Relayout(const RECT& keyInRect) { keyInRect_ = keyInRect; }

    // The keypad's keys as the system window routes them to the page shown.
    // owner: the system window. Soft keys 0-6 from the left; false stops
    // the soft-key bar from marking the key.
    virtual void OnInput(CTarviskSys* /*owner*/) {}
    virtual bool OnSoftKey(int /*key*/) { return true; }
    // 0 left, 1 right, 2 up, 3 down, 4 page up, 5 page down.
    virtual void OnCursorKey(int /*key*/) {}
    virtual void OnDelete() {}
    virtual void OnCancelKey() {}

    int Entries() const { return entries_; }
    const RECT& KeyInRect() const { return keyInRect_; }
    // Which of the page's views shows.
    int view = 0;

private:
    int entries_ = 0;
    RECT keyInRect_{};
};
