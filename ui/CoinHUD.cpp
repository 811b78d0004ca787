/*
 * Turns a whole coin total into the counter label's decimal text.
 */
#include "ui/CoinHUD.h"

#include <string>

namespace Brisk {

void CoinHUD::ShowTotal(long long coins) {
    if (Engine::UI::Text* label = totalCoinsText.get()) label->text = std::to_string(coins);
}

}  // namespace Brisk
