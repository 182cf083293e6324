#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/device/file_dialog.hpp"

namespace engine::gfx {
class InputField;
}

namespace corvanta {

class ProfileUI;

// The desktop's stand-in for the phone's gallery: the desktop's own file chooser when it has
// one, else a field for the path of a picture file. The chosen path goes to `chosen`; closing
// gives an empty path.
class GalleryPicker : public engine::Component {
  public:
    GalleryPicker(ProfileUI& profile, std::string title, std::string type,
                  std::function<void(const std::string& path)> chosen);

    void Choose();
    void Cancel();
    engine::gfx::InputField& field() const { return *field_; }
    const std::string& type() const { return type_; }
    bool usesDesktopChooser() const { return dialog_ != nullptr; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void BuildPathField();
    void Finish(const std::string& path);

    ProfileUI& profile_;
    std::string title_;
    std::string type_;  // what the phone's gallery is asked for
    std::function<void(const std::string&)> chosen_;
    engine::gfx::InputField* field_ = nullptr;
    std::unique_ptr<engine::FileDialog> dialog_;
    bool done_ = false;
};

GalleryPicker& OpenGalleryPicker(engine::Node& parent, ProfileUI& profile, std::string title,
                                 std::string type,
                                 std::function<void(const std::string& path)> chosen);

}  // namespace corvanta
