#pragma once
// Publishes which CameraController is current: code that does not know the scene (the coin
// flights, for one) reaches "the current camera" through CurrentCameraController()->cam.
// The current controller is the manager's default one, fixed when the manager is created.
#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
}

namespace Brisk {

class CameraController;

class CameraManager : public Engine::Behaviour {
public:
    Engine::Ref<CameraController> defaultCameraController;

    // Null while no manager has been created, or once its controller is gone.
    static CameraController* CurrentCameraController();
    // The current controller's camera, or else the scene's main camera: scenes built without a
    // manager still have a camera to show things through. Null when there is neither.
    static Engine::Camera* CurrentCamera();

    void Awake() override;

private:
    static Engine::Ref<CameraController> current_;
};

}  // namespace Brisk
