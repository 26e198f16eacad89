#pragma once
// The music track of each map number: 0-9, handed to GameCanvas::playMusic
// when a new game enters its first map (8 and 9 name no file).
#include <array>
#include <cstdint>

constexpr int kMapMusicCount = 256;
extern const std::array<int8_t, kMapMusicCount> mapMusicTracks;
