#pragma once
// A render window's services for tests: registered under its own HWND for
// its lifetime; the cursor position and the client area are set by the test,
// and every cursor change is kept.
#include <engine/window_services.h>

#include <variant>
#include <vector>

namespace engine_test {

class FakeWindowServices final : public WindowServices {
public:
    explicit FakeWindowServices(RECT client = {0, 0, 800, 600}) : client_(client) {
        RegisterWindowServices(Window(), this);
    }
    ~FakeWindowServices() override { UnregisterWindowServices(Window()); }
    FakeWindowServices(const FakeWindowServices&) = delete;
    FakeWindowServices& operator=(const FakeWindowServices&) = delete;

    HWND Window() const { return reinterpret_cast<HWND>(const_cast<FakeWindowServices*>(this)); }

    void SetCapture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    bool HasCapture() const override { return captured; }
    void SetCursor(StandardCursor cursor) override { cursors.emplace_back(cursor); }
    void SetCursor(HICON cursor) override { cursors.emplace_back(cursor); }
    void ClearClassCursor() override { ++classCursorClears; }
    bool GetCursorPos(POINT* point) const override {
        *point = cursor;
        return true;
    }
    RECT GetClientRect() const override { return client_; }

    bool captured = false;
    POINT cursor{10, 10};  // in client pixels
    std::vector<std::variant<StandardCursor, HICON>> cursors;
    int classCursorClears = 0;

private:
    RECT client_;
};

}  // namespace engine_test
