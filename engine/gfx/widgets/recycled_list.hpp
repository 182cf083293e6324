#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"

namespace engine::gfx {

// A long list in a scroll view with only the visible rows built: rows of a fixed height (or
// columns of a fixed width for a horizontal strip) are made by the factory as needed and
// refilled by index as they scroll into view.
class RecycledList : public Component {
  public:
    using Factory = std::function<Node&(Node& content)>;
    using Fill = std::function<void(Node& row, int index)>;

    // Put it on the scroll view's node after its ScrollRect has its content.
    void Setup(ScrollRect& scroll, float rowExtent, Factory make, Fill fill,
               bool horizontal = false);
    // Sets the number of rows, sizes the content and refills the visible rows.
    void SetCount(int count);
    int count() const { return count_; }
    // Fills the visible rows again (the data behind them changed).
    void Refresh();
    // Indices shown right now, in row order.
    std::vector<int> VisibleIndices() const;

  protected:
    void LateUpdate() override { Layout(false); }

  private:
    struct Row {
        Handle<Node> node;
        int index = -1;
    };
    void Layout(bool refill);

    Handle<ScrollRect> scroll_;
    float extent_ = 0;
    bool horizontal_ = false;
    int count_ = 0;
    Factory make_;
    Fill fill_;
    std::vector<Row> rows_;
};

}  // namespace engine::gfx
