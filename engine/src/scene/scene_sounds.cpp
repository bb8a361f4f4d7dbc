/*
 * Keeps the scene's sounds in a list addressed by position and applies the global sound switch to
 * them. Calls with an index outside the list do nothing.
 */
#include <engine/scene_manager.h>

CEngine_Sound* CSceneManager::soundAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Sounds.size()) return nullptr;
    // The pointer is valid only until CreateSound appends, since the vector may then move its
    // elements.
    return &m_Sounds[static_cast<std::size_t>(index)];
}

void CSceneManager::EnableSound(bool on) {
    m_bSoundEnable = on;
    for (CEngine_Sound& sound : m_Sounds) {
        if (on) sound.Resume();
        else if (sound.IsPlaying()) sound.Pause();
    }
}

// An entry is added even without a file or after a failed load, so later sounds keep their
// expected indices.
void CSceneManager::CreateSound(const wchar_t* wavFile, const DWORD& playFlags) {
    CEngine_Sound sound(playFlags);
    if (wavFile) sound.LoadWaveFile(wavFile);
    m_Sounds.push_back(sound);
}

void CSceneManager::SetVolume(unsigned char sound, long volume) {
    if (CEngine_Sound* target = soundAt(sound)) target->SetVolume(volume);
}

void CSceneManager::sdPlay(int sound, bool play) {
    CEngine_Sound* target = soundAt(sound);
    if (!target) return;
    // While sound is off, only the play status is passed on; neither Play nor Stop is called.
    if (!m_bSoundEnable) target->SetPlayStatus(play);
    else if (play) target->Play();
    else target->Stop();
}
