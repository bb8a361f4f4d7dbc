#pragma once
// Key-framed animation of named frames: animation sets read from a model's
// keys, two tracks that each play one set with a speed and a weight, and
// events keyed on the controller's global time that enable a track or move
// its speed or weight linearly to a new value. AdvanceTime moves the clock,
// applies the events and writes the blended frame matrices.
// Reference counted: Create hands out one reference.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>

#include <atomic>
#include <string>
#include <vector>

struct D3DXQUATERNION_KEY {
    float time;
    D3DXQUATERNION value;
};
struct D3DXVECTOR3_KEY {
    float time;
    D3DXVECTOR3 value;
};

// One set: per animated frame, its scale, rotation and translation keys.
class ENGINE_API AnimationSet {
public:
    struct Channel {
        std::string frame;
        std::vector<D3DXVECTOR3_KEY> scales;
        std::vector<D3DXQUATERNION_KEY> rotations;
        std::vector<D3DXVECTOR3_KEY> translations;
    };

    static AnimationSet* Create(std::string name, double period, std::vector<Channel> channels);
    AnimationSet(const AnimationSet&) = delete;
    AnimationSet& operator=(const AnimationSet&) = delete;
    ULONG AddRef();
    ULONG Release();

    const char* GetName() const { return name_.c_str(); }
    double GetPeriod() const { return period_; }
    const std::vector<Channel>& Channels() const { return channels_; }
    // Scale, rotation and translation of channel at position (looping over the period).
    void Sample(size_t channel, double position, D3DXVECTOR3* scale, D3DXQUATERNION* rotation,
                D3DXVECTOR3* translation) const;

private:
    AnimationSet(std::string name, double period, std::vector<Channel> channels);
    ~AnimationSet() = default;
    std::string name_;
    double period_;
    std::vector<Channel> channels_;
    std::atomic<ULONG> references_{1};
};

enum D3DXTRANSITION_TYPE { D3DXTRANSITION_LINEAR = 0, D3DXTRANSITION_EASEINEASEOUT = 1 };

struct D3DXTRACK_DESC {
    float Weight = 1.0f;
    float Speed = 1.0f;
    double Position = 0.0;
    BOOL Enable = 0;
};

class ENGINE_API AnimationController {
public:
    // One output matrix per animated frame name.
    struct Output {
        std::string frame;
        D3DXMATRIX* matrix;
    };

    static AnimationController* Create(std::vector<AnimationSet*> sets, std::vector<Output> outputs);
    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;
    ULONG AddRef();
    ULONG Release();

    static constexpr UINT kTracks = 2;

    UINT GetMaxNumAnimationSets() const { return static_cast<UINT>(sets_.size()); }
    // One reference added to the set handed out.
    HRESULT GetAnimationSet(UINT index, AnimationSet** out) const;
    HRESULT SetTrackAnimationSet(UINT track, AnimationSet* set);
    HRESULT SetTrackEnable(UINT track, BOOL enable);
    HRESULT SetTrackSpeed(UINT track, float speed);
    HRESULT SetTrackWeight(UINT track, float weight);
    HRESULT GetTrackDesc(UINT track, D3DXTRACK_DESC* desc) const;
    HRESULT UnkeyAllTrackEvents(UINT track);
    HRESULT KeyTrackEnable(UINT track, BOOL enable, double startTime);
    HRESULT KeyTrackSpeed(UINT track, float speed, double startTime, double duration, D3DXTRANSITION_TYPE type);
    HRESULT KeyTrackWeight(UINT track, float weight, double startTime, double duration, D3DXTRANSITION_TYPE type);
    double GetTime() const { return time_; }
    // handler must be null.
    HRESULT AdvanceTime(double elapsed, void* handler);

private:
    AnimationController(std::vector<AnimationSet*> sets, std::vector<Output> outputs);
    ~AnimationController();

    enum class EventKind { Enable, Speed, Weight };
    struct Event {
        EventKind kind;
        double start;
        double duration;
        float target;
        bool begun = false;
        float from = 0.0f;
    };
    struct Track {
        AnimationSet* set = nullptr;
        D3DXTRACK_DESC desc;
        std::vector<Event> events;
    };
    void applyEvents(Track& track);
    void writeOutputs();

    std::vector<AnimationSet*> sets_;
    std::vector<Output> outputs_;
    Track tracks_[kTracks];
    double time_ = 0.0;
    std::atomic<ULONG> references_{1};
};
