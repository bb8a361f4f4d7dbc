/*
 * Carries the controller's requests to the scene that TheScene() gives. A redraw moves and draws
 * one frame under the engine mutex; the sound, coolant and chips switches are passed on without a
 * lock here, and their int flags count as on when not zero.
 */
#include "scene/controller_callbacks.h"

#include "scene/derived_machine_model.h"

#include <mutex>

// Must not be called by a thread that holds the engine mutex already.
int OnControllerRedraw(double seconds) {
    CDerivedMachineModel* scene = TheScene();
    // 0 tells the controller that no frame was drawn.
    if (!scene || !scene->GetMutex()) return 0;
    std::lock_guard lock(*scene->GetMutex());
    scene->FrameMove(static_cast<float>(seconds));
    scene->Render();
    return 1;
}

void OnControllerSoundVol(unsigned char sound, int volume) {
    if (CDerivedMachineModel* scene = TheScene()) scene->SetVolume(sound, volume);
}

void OnControllerSoundCtrl(unsigned char sound, int play) {
    if (CDerivedMachineModel* scene = TheScene()) scene->sdPlay(sound, play != 0);
}

void OnControllerCoolant(int on) {
    if (CDerivedMachineModel* scene = TheScene()) scene->SwitchCoolant(on != 0);
}

void OnControllerChips(int on) {
    if (CDerivedMachineModel* scene = TheScene()) scene->SwitchChips(on != 0);
}
