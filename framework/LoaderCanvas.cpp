#include "framework/LoaderCanvas.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace Brisk {

void LoaderCanvas::Start() {
    Engine::DontDestroyOnLoad(gameObject());
    Engine::Destroy(gameObject(), lifetime);
}

}  // namespace Brisk
