/*
 * Accepts each link by storing a copy and reporting success; asking for the current recorder
 * installs one when no backend is set yet.
 */
#include "engine/platform/ServicesRecorder.h"

#include "engine/Debug.h"
#include "engine/platform/Services.h"

namespace Engine {

bool ServicesRecorder::OpenURL(const std::string& url) {
    opened_.push_back(url);
    Debug::Log("OpenURL (recorded): " + url);
    return true;
}

ServicesRecorder* ServicesRecorder::current() {
    return dynamic_cast<ServicesRecorder*>(&Services::backend());
}

}  // namespace Engine
