#pragma once
// The target's small picture folder: every picture is this wide and high,
// and one seed's modules are shrunk to fit it.
constexpr int kSmallPictureSide = 64;
