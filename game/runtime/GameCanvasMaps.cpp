// Level map files ("resmap" + number + ".bin"): loading a map into the level
// controller, dropping it, the per-map state arrays and the map's picture
// filter.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/PackItem.h"
#include "game/world/Game.h"

namespace {

constexpr int kHeaderBytes = 12;
constexpr int kCellMasks = 5;
// Unit rows of this kind bring their own pictures: they are not counted
// for the map.
constexpr int kOwnPicturesKind = 1;

// A map file as read, before it replaces the game's map: the arrays sit in
// a scratch controller, which releases whatever is left in it.
struct MapData {
  Game map{nullptr, 0};
  char** texts0 = nullptr;     // trigger set 0, until the set count is known
  int32_t* commands0 = nullptr;
  int columns = 0, rows = 0;
  bool cut = false;  // the file ends inside the map

  MapData() = default;
  MapData(const MapData&) = delete;
  MapData& operator=(const MapData&) = delete;
  ~MapData() {
    GameCanvas::deleteArray(texts0, kArrayStrings);
    delete[] commands0;
  }
};

template <typename T>
T* readCounted(RVX::InputStream& in, int type) {
  return static_cast<T*>(GameCanvas::readArray(&in, 0, type));
}

// Items 1-9 and the count u of item 10 (a negative u counts as 0). Without
// tile attributes in the file the scratch's stay null.
int readMapHead(RVX::InputStream& in, MapData& m) {
  char* name = in.readUTF();
  m.map.mapName = name ? name : "";
  delete[] name;
  m.map.mapImageIds = readCounted<int16_t>(in, kArrayInt16);
  m.map.mapImageIds2 = readCounted<int16_t>(in, kArrayInt16);
  m.texts0 = readCounted<char*>(in, kArrayStrings);
  m.commands0 = readCounted<int32_t>(in, kArrayInt32);
  in.readBytes(m.map.mapHeader, kHeaderBytes);
  m.map.cellMasks = static_cast<int32_t*>(GameCanvas::readArray(&in, kCellMasks, kArrayInt32));
  int pairs = in.readShort();
  if (pairs > 0) {
    m.map.tileAttributes = static_cast<int16_t*>(GameCanvas::readArray(&in, 2 * pairs, kArrayInt16));
  }
  m.map.placementRows[0] = readCounted<int16_t>(in, kArrayInt16);
  m.map.placementRows[1] = readCounted<int16_t>(in, kArrayInt16);
  return std::max(0, in.readShort());
}

// Items 10-12 after the count u.
void readMapTail(RVX::InputStream& in, MapData& m, int further) {
  m.map.scriptTexts = new char**[further + 1]();
  m.map.scriptCommands = new int32_t*[further + 1]();
  std::swap(m.map.scriptTexts[0], m.texts0);
  std::swap(m.map.scriptCommands[0], m.commands0);
  for (int i = 1; i <= further && !in.failed(); ++i) {
    m.map.scriptTexts[i] = readCounted<char*>(in, kArrayStrings);
    m.map.scriptCommands[i] = readCounted<int32_t>(in, kArrayInt32);
  }
  // Column and row bytes are unsigned.
  m.columns = in.readByte() & 0xFF;
  m.rows = in.readByte() & 0xFF;
  if (in.failed()) return;
  m.map.tileLayer = new int32_t*[m.rows]();
  for (int r = 0; r < m.rows && !in.failed(); ++r) {
    m.map.tileLayer[r] = new int32_t[m.columns]();
    for (int c = 0; c < m.columns; ++c) m.map.tileLayer[r][c] = in.readInt();
  }
}

// Moves a freshly read map into the game; the previous map's arrays go to
// the scratch, which releases them (the tile attributes stay when the file
// brings none).
void installMap(Game* game, MapData& m) {
  Game& read = m.map;
  std::swap(game->mapName, read.mapName);
  std::swap(game->mapImageIds, read.mapImageIds);
  std::swap(game->mapImageIds2, read.mapImageIds2);
  std::memcpy(game->mapHeader, read.mapHeader, kHeaderBytes);
  std::swap(game->cellMasks, read.cellMasks);
  if (read.tileAttributes) std::swap(game->tileAttributes, read.tileAttributes);
  std::swap(game->placementRows[0], read.placementRows[0]);
  std::swap(game->placementRows[1], read.placementRows[1]);
  std::swap(game->scriptTexts, read.scriptTexts);
  std::swap(game->scriptCommands, read.scriptCommands);
  std::swap(game->tileLayer, read.tileLayer);

  const int8_t* h = game->mapHeader;
  int width = m.columns * h[6] + m.rows * h[9];
  int height = m.rows * h[8] + m.columns * h[7];
  game->viewGeometry[8] = static_cast<int16_t>(width);
  game->viewGeometry[9] = static_cast<int16_t>(height);
  game->viewGeometry[10] = static_cast<int16_t>(m.columns);
  game->viewGeometry[11] = static_cast<int16_t>(m.rows);
  game->viewRect[2] = static_cast<int16_t>(width);
}

// Reads map n's file whole into the scratch; false, with what is wrong said
// in problem, for a number past "res.bin"'s map list or a file that is
// missing or cut. Only the stream's own open failure is logged.
bool readMapFile(const GameCanvas& canvas, int n, MapData& m, std::string* problem) {
  const int32_t* maps = canvas.offsetTable(5);
  const std::string name = GameCanvas::mapFileName(n);
  const std::string file = std::string(languageFolder()) + name;
  if (n < 0 || static_cast<uint32_t>(n) >= e2d::arrayLength(maps)) {
    *problem = file + " is past the " + std::to_string(e2d::arrayLength(maps)) + " maps that " +
               resFileNames[0] + " lists";
    return false;
  }
  RVX::InputStream in;
  if (!in.open(name.c_str())) {
    *problem = std::string(languageFolder()) + unreadablePack(name.c_str());
    return false;
  }
  const int further = readMapHead(in, m);
  if (!in.failed()) readMapTail(in, m, further);
  m.cut = in.failed();
  in.close();
  if (m.cut) *problem = file + " ends early";
  return !m.cut;
}

}  // namespace

bool GameCanvas::loadMap(int n, Game* game, bool loadNow) {
  nCurrentMap = n;
  unloadMap(game);
  MapData m;
  if (!game) {
    mapProblem_ = "no level to load " + mapFileName(n) + " into";
    return false;
  }
  if (!readMapFile(*this, n, m, &mapProblem_)) {
    if (m.cut) e2d::engineLog("%s ends early: the map is not loaded", mapFileName(n).c_str());
    return false;
  }
  mapProblem_.clear();
  installMap(game, m);
  notePicturesPastPack(game->mapImageIds, std::string(languageFolder()) + mapFileName(n));

  ensureSharedResources();
  updateImageRefs(game->mapImageIds, game->mapImageIds2, loadNow ? 3 : 1, true);
  bLoadingLevel = false;
  Game::markMilestone(pGame, 12, true);
  return true;
}

bool GameCanvas::measureMap(int n, int heroClass, MapMeasure* out) const {
  // A file that is not there is not opened here: the load that follows
  // says so, once.
  if (out == nullptr || RVX::InputStream::resourceLength(mapFileName(n).c_str()) < 0) return false;
  MapData m;
  std::string problem;
  if (!readMapFile(*this, n, m, &problem)) return false;
  out->columns = m.columns;
  out->rows = m.rows;
  std::memcpy(out->header, m.map.mapHeader, kHeaderBytes);
  const int16_t* unitRows = m.map.placementRows[1];
  out->unitRows = static_cast<int>(e2d::arrayLength(unitRows));
  out->heroRow = heroClass >= 0 && heroClass < out->unitRows ? unitRows[heroClass] : -1;
  return true;
}

std::string GameCanvas::mapFileName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "resmap%d.bin", n);
  return name;
}

void GameCanvas::unloadMap(Game* game) {
  if (!game) return;
  game->drawList.removeAll();
  game->buildings.deleteAll();
  game->units.deleteAll();
  updateImageRefs(game->mapImageIds, game->mapImageIds2, 0, false);
  // The map no longer holds these references; dropping them again (after a
  // map that failed to load) would take counts from other users.
  delete[] game->mapImageIds;
  game->mapImageIds = nullptr;
}

void GameCanvas::filterMapImages(Game* game) {
  int16_t* images = game->mapImageIds;
  const int16_t* unitRows = game->placementRows[1];
  uint32_t rows = std::min(e2d::arrayLength(pAnimKinds), e2d::arrayLength(pAnimFrameLists));
  for (uint32_t u = 0; u < e2d::arrayLength(unitRows); ++u) {
    int row = unitRows[u];
    if (row < 0 || static_cast<uint32_t>(row) >= rows) continue;
    if (((pAnimKinds[row] >> 4) & 0x3F) != kOwnPicturesKind) continue;
    int16_t** lists = pAnimFrameLists[row];
    for (uint32_t l = 0; l < e2d::arrayLength(lists); ++l) {
      const int16_t* frameIds = lists[l];
      for (uint32_t f = 0; f < e2d::arrayLength(frameIds); ++f) {
        int parts = framePartCount(frameIds[f]);
        for (int p = 0; p < parts; ++p) {
          int image = frameElementImage(frameIds, static_cast<int>(f), p);
          if (image < 0) continue;
          for (uint32_t i = 0; i < e2d::arrayLength(images); ++i) {
            if (images[i] == image) images[i] = -1;
          }
        }
      }
    }
  }
}

void GameCanvas::initMapStates(bool reset) {
  if (!reset || !pGame) return;
  uint32_t maps = std::min(e2d::arrayLength(offsetTable(5)),
                           e2d::arrayLength(pGame->levelVarArrays));
  for (uint32_t i = 0; i < maps; ++i) {
    int8_t*& states = pGame->levelVarArrays[i];
    delete[] states;
    states = nullptr;
    std::string name = mapFileName(static_cast<int>(i));
    RVX::InputStream in;
    if (!in.open(name.c_str())) continue;
    MapData m;
    int further = readMapHead(in, m);
    if (in.failed()) {
      e2d::engineLog("%s ends early: map %u has no states", name.c_str(), i);
      continue;
    }
    states = new int8_t[further + 1];
    std::fill(states, states + further + 1, int8_t{1});
    in.close();
  }
}

bool GameCanvas::isSafeMap() const {
  if (!pGame) return false;
  switch (pGame->nMapId) {
    case 5: case 11: case 16: case 22: case 30: case 32: case 34:
      return true;
    default:
      return false;
  }
}

bool GameCanvas::isNoSaveMap() const { return pGame && pGame->nMapId == 34; }
