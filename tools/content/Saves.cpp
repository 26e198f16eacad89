#include "tools/content/Saves.h"

namespace zarncontent {

nlohmann::json saveFixtures() { return nlohmann::json::array(); }

}  // namespace zarncontent
