#pragma once
// CKeyPanel: the physical copy of the operator panel on a serial port. When
// com/com.ini switches it on it listens on the port from construction to
// destruction: a handwheel frame (57 01 FF FF back, 57 01 00 01 forward)
// jogs by one degree, any other key of the current key map reaches the
// plug-in as that entry's key code, and the plug-in's lamps go out to the
// device as the entry's lamp bytes and the two state bytes. Nothing passes
// before the scene is loaded or while no key map has been loaded.
#include "panelhost/key_frame.h"
#include "panelhost/key_map.h"
#include "panelhost/key_panel_port.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

// What the key panel drives; called on its listen thread.
class KeyPanelOwner {
public:
    virtual void PanelKeyToPlugin(unsigned char raw, unsigned char keyCode, unsigned char extra,
                                  unsigned char state) = 0;
    virtual void JogByHandwheel(float angle) = 0;

protected:
    ~KeyPanelOwner() = default;
};

class CKeyPanel {
public:
    // One handwheel step: one degree, in radians.
    static constexpr float kHandwheelStep = 0.017453292f;

    CKeyPanel(KeyPanelOwner& owner, const std::filesystem::path& programFolder);
    ~CKeyPanel();
    CKeyPanel(const CKeyPanel&) = delete;
    CKeyPanel& operator=(const CKeyPanel&) = delete;

    bool Enabled() const { return enabled_; }
    bool Listening() const { return port_.IsListening(); }
    // Stops listening for good (the owner does so before its plug-in goes).
    void Close() { port_.Close(); }

    // Replaces the key map by the one of com/keyboard_<plug-in>_<variant>_<panel>.ini;
    // a missing or empty file leaves the current map.
    void LoadKeyMap(std::string_view pluginFile, int variant, int panel);
    void SetSceneLoaded(bool loaded) { sceneLoaded_.store(loaded); }

    // Sends lamp index of the key map to the device; other indices are ignored.
    void SendLamp(unsigned char index, unsigned char firstState, unsigned char secondState);
    // One frame from the device (the listen thread).
    void OnFrame(const KeyFrame& frame);

private:
    std::shared_ptr<const KeyMap> CurrentMap() const;

    bool enabled_ = false;
    KeyPanelOwner& owner_;
    std::filesystem::path programFolder_;
    CKeyPanelPort port_;
    // Replaced whole; the listen thread keeps the one it took for its frame.
    mutable std::mutex mapMutex_;
    std::shared_ptr<const KeyMap> map_;
    std::atomic<bool> sceneLoaded_{false};
};

// The lamp callback the plug-in gets: forwards to the key panel alive.
void OnPanelLamp(unsigned char* code, unsigned char* spare, unsigned char* firstState, unsigned char* secondState);
