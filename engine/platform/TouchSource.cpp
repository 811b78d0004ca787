/*
 * Gives the lower-case word that touch scripts use for an event type, or "?" for values outside
 * the enum.
 */
#include "engine/platform/TouchSource.h"

namespace Engine {

const char* ToString(TouchEventType type) {
    switch (type) {
        case TouchEventType::Down:
            return "down";
        case TouchEventType::Move:
            return "move";
        case TouchEventType::Up:
            return "up";
        case TouchEventType::Cancel:
            return "cancel";
    }
    return "?";
}

}  // namespace Engine
