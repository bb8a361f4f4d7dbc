/*
 * Plays keyframed animation sets on tracks and blends the tracks into one matrix per output.
 * AdvanceTime drives a step: it moves the shared clock, applies the events keyed on the tracks,
 * advances the positions of the enabled ones, and then has writeOutputs sample and mix them by
 * weight. The Key calls only queue events against that clock, while the Set calls change a track
 * at once. Sets and controllers are reference counted and delete themselves when the count reaches
 * zero.
 */
#include <engine/animation_controller.h>
#include <engine/d3dx_math.h>

#include <algorithm>
#include <cmath>

namespace {

// Scans for the last key at or before the position, which needs keys in ascending time order; a
// position ahead of the first key gives 0. Of keys sharing one time the last is taken, so the
// samplers never divide by a zero time span. An empty list also gives 0, so callers must test for
// that first.
template <class Key>
size_t keyBefore(const std::vector<Key>& keys, double position) {
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= position) ++i;
    return i;
}

D3DXVECTOR3 sampleVector(const std::vector<D3DXVECTOR3_KEY>& keys, double position, const D3DXVECTOR3& none) {
    if (keys.empty()) return none;
    const size_t i = keyBefore(keys, position);
    // Outside the keyed range the nearest end key is held; nothing is extrapolated.
    if (i + 1 >= keys.size() || position <= keys[i].time) return keys[i].value;
    // With keys at 1.0 and 3.0, position 1.5 gives t = 0.25, a quarter of the way to the later
    // key.
    const float t = static_cast<float>((position - keys[i].time) / (keys[i + 1].time - keys[i].time));
    return keys[i].value + (keys[i + 1].value - keys[i].value) * t;
}

D3DXQUATERNION sampleRotation(const std::vector<D3DXQUATERNION_KEY>& keys, double position) {
    D3DXQUATERNION q;
    D3DXQuaternionIdentity(&q);
    if (keys.empty()) return q;
    const size_t i = keyBefore(keys, position);
    if (i + 1 >= keys.size() || position <= keys[i].time) return keys[i].value;
    const float t = static_cast<float>((position - keys[i].time) / (keys[i + 1].time - keys[i].time));
    D3DXQuaternionSlerp(&q, &keys[i].value, &keys[i + 1].value, t);
    return q;
}

}  // namespace

AnimationSet* AnimationSet::Create(std::string name, double period, std::vector<Channel> channels) {
    return new AnimationSet(std::move(name), period, std::move(channels));
}

AnimationSet::AnimationSet(std::string name, double period, std::vector<Channel> channels)
    : name_(std::move(name)), period_(period), channels_(std::move(channels)) {}

ULONG AnimationSet::AddRef() { return ++references_; }

ULONG AnimationSet::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

// The channel index is not checked here, so it must be below the number of channels.
void AnimationSet::Sample(size_t channel, double position, D3DXVECTOR3* scale, D3DXQUATERNION* rotation,
                          D3DXVECTOR3* translation) const {
    const Channel& c = channels_[channel];
    if (period_ > 0.0) {
        // Loops the set: with a period of 2, position 5 becomes 1. fmod keeps the sign of its
        // first argument, so -0.5 stays negative and needs the period added to become 1.5.
        position = std::fmod(position, period_);
        if (position < 0.0) position += period_;
    }
    *scale = sampleVector(c.scales, position, D3DXVECTOR3(1, 1, 1));
    *rotation = sampleRotation(c.rotations, position);
    *translation = sampleVector(c.translations, position, D3DXVECTOR3(0, 0, 0));
}

// The controller takes over one reference to each set from the caller: the constructor adds none
// for the list, yet the destructor releases every entry.
AnimationController* AnimationController::Create(std::vector<AnimationSet*> sets, std::vector<Output> outputs) {
    return new AnimationController(std::move(sets), std::move(outputs));
}

AnimationController::AnimationController(std::vector<AnimationSet*> sets, std::vector<Output> outputs)
    : sets_(std::move(sets)), outputs_(std::move(outputs)) {
    // The first set plays on track 0 from the start; the other track waits
    // silent until it is faded in.
    tracks_[1].desc.Weight = 0.0f;
    tracks_[1].desc.Speed = 0.0f;
    if (!sets_.empty()) {
        tracks_[0].set = sets_.front();
        // The track holds a reference of its own besides the one kept by sets_, and the destructor
        // gives back both.
        tracks_[0].set->AddRef();
        tracks_[0].desc.Enable = 1;
    }
}

AnimationController::~AnimationController() {
    for (Track& track : tracks_) {
        if (track.set) track.set->Release();
    }
    for (AnimationSet* set : sets_) set->Release();
}

ULONG AnimationController::AddRef() { return ++references_; }

ULONG AnimationController::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT AnimationController::GetAnimationSet(UINT index, AnimationSet** out) const {
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (index >= sets_.size()) return D3DERR_INVALIDCALL;
    // The caller gets its own reference and has to release it.
    sets_[index]->AddRef();
    *out = sets_[index];
    return S_OK;
}

HRESULT AnimationController::SetTrackAnimationSet(UINT track, AnimationSet* set) {
    if (track >= kTracks) return D3DERR_INVALIDCALL;
    // Adding before releasing matters when the track already holds this very set, since the other
    // order could drop the last reference and delete it. A null set empties the track. The track's
    // position carries over.
    if (set) set->AddRef();
    if (tracks_[track].set) tracks_[track].set->Release();
    tracks_[track].set = set;
    return S_OK;
}

HRESULT AnimationController::SetTrackEnable(UINT track, BOOL enable) {
    if (track >= kTracks) return D3DERR_INVALIDCALL;
    tracks_[track].desc.Enable = enable ? 1 : 0;
    return S_OK;
}

HRESULT AnimationController::SetTrackSpeed(UINT track, float speed) {
    if (track >= kTracks) return D3DERR_INVALIDCALL;
    tracks_[track].desc.Speed = speed;
    return S_OK;
}

HRESULT AnimationController::SetTrackWeight(UINT track, float weight) {
    if (track >= kTracks) return D3DERR_INVALIDCALL;
    tracks_[track].desc.Weight = weight;
    return S_OK;
}

HRESULT AnimationController::GetTrackDesc(UINT track, D3DXTRACK_DESC* desc) const {
    if (track >= kTracks || !desc) return D3DERR_INVALIDCALL;
    *desc = tracks_[track].desc;
    return S_OK;
}

HRESULT AnimationController::UnkeyAllTrackEvents(UINT track) {
    if (track >= kTracks) return D3DERR_INVALIDCALL;
    tracks_[track].events.clear();
    return S_OK;
}

HRESULT AnimationController::KeyTrackEnable(UINT track, BOOL enable, double startTime) {
    if (track >= kTracks) return D3DERR_INVALIDCALL;
    // The flag travels as 0 or 1 in the float target that the other event kinds use for their end
    // value.
    tracks_[track].events.push_back({EventKind::Enable, startTime, 0.0, enable ? 1.0f : 0.0f});
    return S_OK;
}

HRESULT AnimationController::KeyTrackSpeed(UINT track, float speed, double startTime, double duration,
                                           D3DXTRANSITION_TYPE /*type*/) {
    if (track >= kTracks) return D3DERR_INVALIDCALL;
    // startTime is measured on the controller's clock, not on the track's position. The transition
    // type is ignored and the change runs linearly.
    tracks_[track].events.push_back({EventKind::Speed, startTime, duration, speed});
    return S_OK;
}

HRESULT AnimationController::KeyTrackWeight(UINT track, float weight, double startTime, double duration,
                                            D3DXTRANSITION_TYPE /*type*/) {
    if (track >= kTracks) return D3DERR_INVALIDCALL;
    tracks_[track].events.push_back({EventKind::Weight, startTime, duration, weight});
    return S_OK;
}

// Events run in the order they were keyed, not by start time, so where two ramps of one kind
// overlap, the one keyed later has the last word in a step. Finished events are erased on the way,
// which is why the loop header does not advance the iterator.
void AnimationController::applyEvents(Track& track) {
    for (auto event = track.events.begin(); event != track.events.end();) {
        if (time_ < event->start) {
            ++event;
            continue;
        }
        if (event->kind == EventKind::Enable) {
            track.desc.Enable = event->target != 0.0f ? 1 : 0;
            event = track.events.erase(event);
            continue;
        }
        float& value = event->kind == EventKind::Speed ? track.desc.Speed : track.desc.Weight;
        // The starting value is read when the event first runs, not when it is keyed, so a ramp
        // continues from whatever the track holds by then.
        if (!event->begun) {
            event->begun = true;
            event->from = value;
        }
        // A weight keyed from 1 to 0 at time 2.0 over 0.25 stands at 0.5 when the clock reads
        // 2.125. A duration of zero jumps straight to the target instead of dividing by it.
        const double done = event->duration > 0.0 ? (time_ - event->start) / event->duration : 1.0;
        if (done >= 1.0) {
            value = event->target;
            event = track.events.erase(event);
        } else {
            value = event->from + (event->target - event->from) * static_cast<float>(done);
            ++event;
        }
    }
}

void AnimationController::writeOutputs() {
    for (const Output& output : outputs_) {
        D3DXVECTOR3 scale(0, 0, 0), translation(0, 0, 0);
        D3DXQUATERNION rotation(0, 0, 0, 0);
        float total = 0.0f;
        for (const Track& track : tracks_) {
            if (!track.desc.Enable || !track.set || track.desc.Weight <= 0.0f) continue;
            const auto& channels = track.set->Channels();
            for (size_t c = 0; c < channels.size(); ++c) {
                if (channels[c].frame != output.frame) continue;
                D3DXVECTOR3 s, t;
                D3DXQUATERNION r;
                track.set->Sample(c, track.desc.Position, &s, &r, &t);
                const float w = track.desc.Weight;
                scale += s * w;
                translation += t * w;
                // Keep the blended quaternions in one hemisphere.
                const float sign = D3DXQuaternionDot(&rotation, &r) < 0.0f ? -w : w;
                rotation = D3DXQUATERNION(rotation.x + r.x * sign, rotation.y + r.y * sign, rotation.z + r.z * sign,
                                          rotation.w + r.w * sign);
                total += w;
                break;
            }
        }
        // With no contributing track the output matrix keeps its previous content.
        if (total <= 0.0f) continue;
        // Dividing by the total makes the weights relative: scales 1 and 4 at weights 1 and 0.5
        // add up to 3, and 3 / 1.5 gives 2.
        scale *= 1.0f / total;
        translation *= 1.0f / total;
        D3DXQuaternionNormalize(&rotation, &rotation);
        D3DXMATRIX s, r, t, sr;
        D3DXMatrixScaling(&s, scale.x, scale.y, scale.z);
        D3DXMatrixRotationQuaternion(&r, &rotation);
        D3DXMatrixTranslation(&t, translation.x, translation.y, translation.z);
        // Vectors are rows here, so the product scales first, then rotates, then translates.
        D3DXMatrixMultiply(&sr, &s, &r);
        D3DXMatrixMultiply(output.matrix, &sr, &t);
    }
}

HRESULT AnimationController::AdvanceTime(double elapsed, void* handler) {
    if (handler) return D3DERR_INVALIDCALL;
    time_ += elapsed;
    for (Track& track : tracks_) {
        // Events go first, so a track enabled or given a new speed in this step already moves by
        // the new settings.
        applyEvents(track);
        if (track.desc.Enable) track.desc.Position += elapsed * track.desc.Speed;
    }
    writeOutputs();
    return S_OK;
}
