#pragma once
// The touch list as tests compare it: "0 Began 100,100 | 1 Moved 200,210", in index order.
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

namespace InputTest {

inline std::string Describe(const std::vector<Engine::Touch>& touches) {
    std::ostringstream out;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Engine::Touch& t = touches[i];
        if (i) out << " | ";
        out << t.fingerId << ' ' << Engine::ToString(t.phase) << ' ' << t.position.x << ','
            << t.position.y;
    }
    return out.str();
}

}  // namespace InputTest
