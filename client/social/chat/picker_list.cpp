/*
 * Lays out equal cells in a masked, vertically scrolling area. ScrollingCellList sizes the content
 * for the full row count, and PlaceInList positions cells from that content's top centre.
 */
#include "client/social/chat/picker_list.hpp"

#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"

namespace corvanta {

engine::Node& ScrollingCellList(engine::Node& area, int count, float rowHeight, int columns) {
    area.AddComponent<engine::gfx::RectMask>();
    // Nearly clear, so a drag anywhere in the area scrolls it.
    area.AddComponent<engine::gfx::Image>().SetColor(engine::gfx::Color::Rgb(0x000000, 1));
    auto& scroll = area.AddComponent<engine::gfx::ScrollRect>();
    engine::Node& content = area.AddChild("Content");
    content.SetPivot({0.5f, 1});
    // Rounds up so a part-filled last row still counts: 10 cells in 3 columns give 12 / 3 = 4
    // rows. columns must not be zero.
    const int rows = (count + columns - 1) / columns;
    content.SetSize({area.size().x, static_cast<float>(rows) * rowHeight});
    content.SetLocalPosition({0, area.size().y / 2, 0});
    scroll.SetContent(&content);
    return content;
}

void PlaceInList(engine::Node& cell, int index, int columns, engine::Vec2 cellSize) {
    const int row = index / columns;
    const int column = index % columns;
    const float left = -cellSize.x * static_cast<float>(columns) / 2;
    // Index 4 in 3 columns of 120 by 120 is row 1, column 1: x = -180 + 120 * 1.5 = 0 and y =
    // -180.
    cell.SetLocalPosition({left + cellSize.x * (static_cast<float>(column) + 0.5f),
                           -cellSize.y * (static_cast<float>(row) + 0.5f), 0});
}

}  // namespace corvanta
