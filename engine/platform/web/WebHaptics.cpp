#include "engine/platform/web/WebHaptics.h"

#include <emscripten.h>

namespace Engine {

namespace {

// Patterns in milliseconds, vibrating and pausing in turn; at most three parts.
struct Pattern {
    int parts[3];
};

Pattern PatternOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {{8, 0, 0}};
        case HapticKind::Success:
            return {{20, 60, 30}};
        case HapticKind::Warning:
            return {{30, 80, 30}};
        case HapticKind::Failure:
            return {{40, 60, 60}};
        case HapticKind::LightImpact:
            return {{12, 0, 0}};
        case HapticKind::MediumImpact:
            return {{25, 0, 0}};
        case HapticKind::HeavyImpact:
            return {{45, 0, 0}};
        case HapticKind::None:
            break;
    }
    return {{0, 0, 0}};
}

}  // namespace

bool WebHaptics::IsAvailable() {
    // clang-format off
    return EM_ASM_INT({ return typeof navigator.vibrate === "function" ? 1 : 0; }) != 0;
    // clang-format on
}

void WebHaptics::Play(HapticKind kind) {
    const Pattern p = PatternOf(kind);
    if (p.parts[0] <= 0) return;
    // clang-format off
    EM_ASM(
        {
            if (typeof navigator.vibrate !== "function") return;
            // No commas outside parentheses: the macro would split its argument there.
            var pattern = [];
            pattern.push($0);
            if ($1 > 0) pattern.push($1);
            if ($1 > 0) pattern.push($2);
            try {
                navigator.vibrate(pattern);
            } catch (e) {
            }
        },
        p.parts[0], p.parts[1], p.parts[2]);
    // clang-format on
}

}  // namespace Engine
