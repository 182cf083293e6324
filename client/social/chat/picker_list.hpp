#pragma once

#include "engine/core/node.hpp"

// The cells of a picker in rows (and columns) inside a scroll view that keeps them to its area.
namespace corvanta {

inline constexpr float kPhraseRowHeight = 76;
inline constexpr float kEmojiCellSize = 120;

// A masked, vertically scrolling view over `area`; returns the content the cells go under.
engine::Node& ScrollingCellList(engine::Node& area, int count, float rowHeight, int columns = 1);
// Puts cell `index` of a grid with `columns` columns of `cellSize` cells, from the top left.
void PlaceInList(engine::Node& cell, int index, int columns, engine::Vec2 cellSize);

}  // namespace corvanta
