#pragma once
// What --shadows and --particles add to a machine-model scene: the shadow
// effect switched on, and a fountain of point sprites above the model.
// --uncapped lets the device draw as fast as it can.
#include "viewer_options.h"

#include <memory>

class CMachineModel;
class PSystem;

namespace engine_viewer {

class SceneExtras {
public:
    explicit SceneExtras(const Options& options);
    ~SceneExtras();
    SceneExtras(const SceneExtras&) = delete;
    SceneExtras& operator=(const SceneExtras&) = delete;

    // A point light above the model, created before the scene's own lights
    // when shadows are shown (the shadow pass follows the first light).
    void addLight(CMachineModel& model, float height) const;
    // After the device, cameras and tree exist, under the engine mutex.
    // top: where the fountain springs from; scale: the model's size.
    void setUp(CMachineModel& model, const D3DXVECTOR3& top, float scale);
    // From the model's frame move and render, on the redraw thread.
    void frameMove(float seconds);
    void render(CMachineModel& model);
    // Before the model goes, under the engine mutex.
    void release();

private:
    Options options_;
    std::unique_ptr<PSystem> particles_;
};

}  // namespace engine_viewer
