#pragma once
// The five functions the controller calls back on the scene (through the
// process-wide scene pointer; each does nothing without a scene).
int OnControllerRedraw(double seconds);
void OnControllerSoundVol(unsigned char sound, int volume);
void OnControllerSoundCtrl(unsigned char sound, int play);
void OnControllerCoolant(int on);
void OnControllerChips(int on);
