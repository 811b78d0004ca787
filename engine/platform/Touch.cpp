/*
 * Gives each touch phase its fixed English name, a string literal the caller must not free; a
 * value outside the enum gives "?".
 */
#include "engine/platform/Touch.h"

namespace Engine {

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

}  // namespace Engine
