#include "ui/ProgressionHUD.h"

namespace Brisk {

// Out of line so the class has one home for its virtual table.
ProgressionHUD::~ProgressionHUD() = default;

}  // namespace Brisk
