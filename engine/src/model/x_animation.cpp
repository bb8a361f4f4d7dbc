// Animation sets from the importer's animations, driving the file matrices
// of the frames they name.
#include "model/x_scene.h"

#include <engine/animation_controller.h>

#include <assimp/scene.h>

#include <set>

namespace engine::model {

// Builds one AnimationSet per animation in the scene. The controller receives pointers to the
// matrices inside the frames under root, so those frames must stay alive while it writes to them.
AnimationController* MakeAnimationController(const aiScene& scene, D3DXFRAME* root) {
    std::vector<AnimationSet*> sets;
    // Gathers names across the animations, so a frame moved by several sets still gets a single
    // output.
    std::set<std::string> animated;
    for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
        const aiAnimation* animation = scene.mAnimations[a];
        // Key times are divided by this to give seconds: tick 2400 at 4800 ticks per second is
        // 0.5. Without a positive rate, ticks are taken as seconds.
        const double ticks = animation->mTicksPerSecond > 0.0 ? animation->mTicksPerSecond : 1.0;
        std::vector<AnimationSet::Channel> channels;
        for (unsigned c = 0; c < animation->mNumChannels; ++c) {
            const aiNodeAnim* source = animation->mChannels[c];
            AnimationSet::Channel channel;
            channel.frame.assign(source->mNodeName.C_Str(), source->mNodeName.length);
            for (unsigned k = 0; k < source->mNumScalingKeys; ++k) {
                const aiVectorKey& key = source->mScalingKeys[k];
                channel.scales.push_back({static_cast<float>(key.mTime / ticks), {key.mValue.x, key.mValue.y, key.mValue.z}});
            }
            for (unsigned k = 0; k < source->mNumRotationKeys; ++k) {
                const aiQuatKey& key = source->mRotationKeys[k];
                // The members are named one by one because the importer's quaternion stores w
                // first, while x, y, z, w is the order passed on here.
                channel.rotations.push_back(
                    {static_cast<float>(key.mTime / ticks), {key.mValue.x, key.mValue.y, key.mValue.z, key.mValue.w}});
            }
            for (unsigned k = 0; k < source->mNumPositionKeys; ++k) {
                const aiVectorKey& key = source->mPositionKeys[k];
                channel.translations.push_back(
                    {static_cast<float>(key.mTime / ticks), {key.mValue.x, key.mValue.y, key.mValue.z}});
            }
            animated.insert(channel.frame);
            channels.push_back(std::move(channel));
        }
        const std::string name(animation->mName.C_Str(), animation->mName.length);
        // The duration is divided by the same rate as the keys, which keeps both on one time
        // scale.
        sets.push_back(AnimationSet::Create(name, animation->mDuration / ticks, std::move(channels)));
    }
    std::vector<AnimationController::Output> outputs;
    for (const std::string& name : animated) {
        // A channel whose name matches no frame stays in its set but gets no output.
        if (D3DXFRAME* frame = D3DXFrameFind(root, name.c_str())) outputs.push_back({name, &frame->TransformationMatrix});
    }
    return AnimationController::Create(std::move(sets), std::move(outputs));
}

}  // namespace engine::model
