#pragma once

#include <string>

#include "client/table/shuffle/shuffle_check.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/vec.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

// A small mark for the result screen: "Shuffle verified" on green, or a red warning when the
// revealed shoe failed the check. A tap opens what was checked: the commitment sent with the
// deal, the salt and the shoe revealed after the round.
class ShuffleMark : public engine::Component {
  public:
    static constexpr const char* kVerified = "Shuffle verified";
    static constexpr const char* kFailed = "Shuffle check failed";
    static constexpr engine::Vec2 kSize{320, 44};

    ShuffleMark(const engine::gfx::Pictures& pictures, ShuffleCheck check,
                engine::Node& detailsParent);

    // The mark as a child of `parent`; its details pop up over `detailsParent`.
    static ShuffleMark& Add(engine::Node& parent, const engine::gfx::Pictures& pictures,
                            ShuffleCheck check, engine::Node& detailsParent);

    const ShuffleCheck& check() const { return check_; }
    const std::string& caption() const;
    void OpenDetails();
    engine::Node* details() const { return details_.get(); }

  private:
    const engine::gfx::Pictures& pictures_;
    ShuffleCheck check_;
    engine::Handle<engine::Node> detailsParent_;
    engine::Handle<engine::Node> details_;
};

}  // namespace corvanta
