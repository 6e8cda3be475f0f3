// Internal to the platform layer.
#pragma once

namespace plat {
void CloseAllFonts();
}
