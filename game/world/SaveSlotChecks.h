#pragma once
// What a slot file holds that must fit the content it is loaded into,
// checked on the staged hero before anything of the running game is
// replaced: the ids the hero keeps of the equipment and skill tables, and
// the hero's place on its map. Each check answers false with what does not
// fit said in `why`.
#include <string>

class GameCanvas;
class XPlayer;

namespace slotchecks {

// Whether every id the hero keeps of a table is a row of that table: worn
// gear (each gear record's value [0] and the worn-id attributes 15-22 hold
// the equipment row + 1, 0 for an empty slot), bag equipment (value [0], the
// row itself) and shortcut buttons (value [0], a skill that both the skill
// table and the hero's skill slots hold, -1 for an empty button). The
// canvas's data sets are loaded first when they are not yet; a table the
// packs do not give is not judged.
bool idsInTables(GameCanvas* canvas, const XPlayer& hero, std::string* why);

// Whether the hero's position (attributes 0 and 1) lies where the game can
// put it on map `map`: inside the map's edge (its columns x nTileScaleX and
// rows x nTileScaleY, as the scene load sets them) widened by the 128 logic
// units a hit box can reach past its origin, or on or around a cell 0-255
// that a script can send the hero to. The map file is read for it and
// nothing is changed.
// A map that cannot be read or played, or that has no unit row for the
// hero's class, is not judged here: loading it says why.
bool heroOnMap(const GameCanvas* canvas, int map, int heroClass, const XPlayer& hero, std::string* why);

}  // namespace slotchecks
