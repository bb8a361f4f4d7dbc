// The particle system's CPU side: aging, emission and its random numbers.
#include <engine/particle_system.h>

#include <algorithm>
#include <cstdlib>

void PSystem::update(float seconds) {
    m_fTime += seconds;
    const float now = m_fTime;
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [now](const Particle& p) { return now - p.initialTime > p.lifeTime; }),
                      m_particles.end());
    if (!m_bStarted) return;
    m_fAccumulated += seconds;
    if (m_fAccumulated < m_fTimePerParticle) return;
    // At most one birth per frame, however long the frame was.
    if (static_cast<int>(m_particles.size()) < m_nMaxParticles) {
        Particle particle;
        initParticle(particle);
        m_particles.push_back(particle);
    }
    m_fAccumulated = 0.0f;
}

float PSystem::GetRandomFloat(float low, float high) {
    if (high <= low) return low;
    return low + (high - low) * (static_cast<float>(std::rand() % 10001) * 0.0001f);
}
