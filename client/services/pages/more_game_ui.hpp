#pragma once

#include "client/services/pages/pages_host.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// One promoted game: its icon and name; a tap reports the click and opens its store page.
class MoregameCell : public engine::Component {
  public:
    MoregameCell(PagesHost& host, MoreGames game);
    void OnAppBtnClick();

  protected:
    void Awake() override;

  private:
    PagesHost& host_;
    MoreGames game_;
};

// The list of promoted games, filled one cell every 0.2 s.
class MoreGameUI : public engine::SingleInstance<MoreGameUI> {
  public:
    explicit MoreGameUI(PagesHost& host);
    void Close();
    std::size_t cells() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine AddCells();

    PagesHost& host_;
    engine::Node* popup_ = nullptr;
    engine::Node* grid_ = nullptr;
    bool closing_ = false;
};

}  // namespace corvanta
