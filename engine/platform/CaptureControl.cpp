/*
 * Forwards capture calls to one process-wide table of function pointers, empty until SetBackend
 * fills it, so that each call still gives a plain answer when no backend is set.
 */
#include "engine/platform/CaptureControl.h"

namespace Engine {

namespace {
CaptureControl::Backend& current() {
    static CaptureControl::Backend backend;
    return backend;
}
}  // namespace

void CaptureControl::SetBackend(const Backend& backend) {
    // A table lacking start or stop is dropped whole, so available(), which tests only start,
    // vouches for stop too.
    current() = backend.start && backend.stop ? backend : Backend{};
}

bool CaptureControl::available() { return current().start != nullptr; }

bool CaptureControl::Start(const Options& options, std::string* error) {
    if (!available()) {
        if (error) *error = "this run cannot capture frames: nothing is drawn (headless)";
        return false;
    }
    return current().start(options, error);
}

bool CaptureControl::Stop(std::string* error) {
    if (!available()) {
        if (error) *error = "no capture is running";
        return false;
    }
    return current().stop(error);
}

bool CaptureControl::isCapturing() { return current().isCapturing && current().isCapturing(); }

int CaptureControl::framesTaken() { return current().framesTaken ? current().framesTaken() : 0; }

}  // namespace Engine
