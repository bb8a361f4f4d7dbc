/*
 * Links the serial key panel with the plug-in in both directions. A frame arriving on the listen
 * thread is looked up by its first two bytes and ends as a handwheel jog or a plug-in key; a lamp
 * call is looked up by its index and queued on the port. Both paths work on a snapshot of the
 * shared map, so LoadKeyMap can swap maps while a frame or lamp is being handled.
 */
#include "panelhost/key_panel.h"

#include <platform/log.h>

namespace {

// The key panel the lamp callback reaches (there is one per process).
std::atomic<CKeyPanel*> g_keyPanel{nullptr};

constexpr unsigned char kHandwheelA = 0x57;
constexpr unsigned char kHandwheelB = 0x01;

}  // namespace

// The port opens in the body, not in the initialiser list: the listen thread may call OnFrame at
// once, and that uses members declared after port_.
CKeyPanel::CKeyPanel(KeyPanelOwner& owner, const std::filesystem::path& programFolder)
    : owner_(owner), programFolder_(programFolder), port_([this](const KeyFrame& frame) { OnFrame(frame); }) {
    g_keyPanel.store(this);
    const KeyPanelSettings settings = ReadKeyPanelSettings(programFolder);
    enabled_ = settings.enabled;
    if (!enabled_) return;
    // Opening and configuring happen on the listen thread, which runs only
    // with the port open.
    if (port_.Open(settings)) {
        platform::debugLog("initPort succeeded !");
        platform::debugLog("OpenListenThread succeeded !");
    } else {
        platform::debugLog("initPort failed !");
    }
}

CKeyPanel::~CKeyPanel() {
    // Ends the listen thread before the map and its mutex go; as they are declared after port_,
    // they would otherwise be destroyed first, under a running OnFrame.
    port_.Close();
    CKeyPanel* self = this;
    // Clears the pointer only if it still names this object, so a panel registered later stays
    // reachable.
    g_keyPanel.compare_exchange_strong(self, nullptr);
}

void CKeyPanel::LoadKeyMap(std::string_view pluginFile, int variant, int panel) {
    // The file is read before the lock is taken, so neither the listen thread nor a lamp call
    // waits for the disk.
    std::optional<KeyMap> loaded = ReadKeyMap(KeyMapFile(programFolder_, pluginFile, variant, panel));
    if (!loaded) return;
    auto map = std::make_shared<const KeyMap>(std::move(*loaded));
    std::lock_guard lock(mapMutex_);
    map_ = std::move(map);
}

std::shared_ptr<const KeyMap> CKeyPanel::CurrentMap() const {
    std::lock_guard lock(mapMutex_);
    return map_;
}

void CKeyPanel::SendLamp(unsigned char index, unsigned char firstState, unsigned char secondState) {
    const std::shared_ptr<const KeyMap> map = CurrentMap();
    if (!map) return;
    const auto found = map->lamps.find(index);
    if (found == map->lamps.end()) return;
    port_.Write({found->second.lampC, found->second.lampD, firstState, secondState});
}

void CKeyPanel::OnFrame(const KeyFrame& frame) {
    if (!sceneLoaded_.load()) return;
    const std::shared_ptr<const KeyMap> map = CurrentMap();
    if (!map) return;
    // Bytes 57 01 give 0x57 * 256 + 1 = 0x5701. The lookup precedes the handwheel test, so the
    // wheel too needs an entry in the map.
    const auto found = map->keys.find(DeviceKeyCode(frame[0], frame[1]));
    if (found == map->keys.end()) return;
    if (frame[0] == kHandwheelA && frame[1] == kHandwheelB) {
        // Other values, such as 57 01 00 02, end here: they neither jog nor reach the plug-in.
        if (frame[2] == 0xFF && frame[3] == 0xFF)
            owner_.JogByHandwheel(-kHandwheelStep);
        else if (frame[2] == 0x00 && frame[3] == 0x01)
            owner_.JogByHandwheel(kHandwheelStep);
        return;
    }
    owner_.PanelKeyToPlugin(frame[0], found->second.index, frame[2], frame[3]);
}

void OnPanelLamp(unsigned char* code, unsigned char*, unsigned char* firstState, unsigned char* secondState) {
    if (code == nullptr || firstState == nullptr || secondState == nullptr) return;
    if (CKeyPanel* panel = g_keyPanel.load()) panel->SendLamp(*code, *firstState, *secondState);
}
