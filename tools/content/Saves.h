#pragma once
// Save fixtures: settings record and slot 1 of prepared games, as zarnpack
// "save" entries with paths "<name>/gameSet" and "<name>/gameSave1".
#include <nlohmann/json.hpp>

namespace zarncontent {

nlohmann::json saveFixtures();

}  // namespace zarncontent
