/*
 * Holds one replaceable callback in a function-local static; SetProgression passes its value on,
 * or drops it when the slot is empty.
 */
#include "framework/HUDLink.h"

#include <utility>

namespace Brisk::HUDLink {

namespace {
std::function<void(float)>& Sink() {
    static std::function<void(float)> sink;
    return sink;
}
}  // namespace

void SetProgressionSink(std::function<void(float)> sink) { Sink() = std::move(sink); }
void ClearProgressionSink() { Sink() = nullptr; }

void SetProgression(float progression) {
    if (Sink()) Sink()(progression);
}

}  // namespace Brisk::HUDLink
