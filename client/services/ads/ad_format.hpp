#pragma once

#include <functional>
#include <string>

namespace corvanta {

// The advert formats a network side serves.
enum class AdFormat { AppOpen, Banner, Interstitial, InterstitialOnly, Rewarded, Native };

// Which network a priority tries first.
enum class AdsPriority { Admob = 0, VideoAds = 1 };

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

const char* FormatName(AdFormat format);

// A full-screen advert a development network asks the scene to show. The screen calls
// `earned` when a rewarded video has played to its end, and `closed` once when it goes
// (completed: it was watched to the end).
struct AdShowing {
    std::string network;
    AdFormat format = AdFormat::Interstitial;
    std::function<void()> earned;
    std::function<void(bool completed)> closed;
};

// A loaded native advert: the assets the dashboard's advert panel shows.
struct NativeAd {
    std::string network;
    std::string headline;
    std::string advertiser;
    std::string callToAction;
    std::string iconPicture;  // a picture path of the game's art

    bool operator==(const NativeAd&) const = default;
};

}  // namespace corvanta
