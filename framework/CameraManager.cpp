/*
 * Keeps one class-wide reference to a camera controller, overwritten by each manager that awakes,
 * so the latest one decides what the static getters return.
 */
#include "framework/CameraManager.h"

#include "engine/render/Camera.h"
#include "framework/CameraController.h"

namespace Brisk {

Engine::Ref<CameraController> CameraManager::current_;

CameraController* CameraManager::CurrentCameraController() { return current_.get(); }

void CameraManager::Awake() { current_ = defaultCameraController; }

Engine::Camera* CameraManager::CurrentCamera() {
    if (CameraController* c = current_.get()) return c->cam.get();
    return Engine::Camera::main();
}

}  // namespace Brisk
