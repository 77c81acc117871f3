#pragma once
// The enumerations the ad manager shares with the ad-mediation facility. Their value
// names travel as analytics and log text, and scene data spells them by name.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/type_info.h"

namespace services {

// AdMob positions.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
// MAX positions.
enum class BannerPosition {
  TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, CenterLeft = 4, CenterRight = 5,
  BottomLeft = 6, BottomCenter = 7, BottomRight = 8
};
enum class BannerWidth { Full = 0, Half = 1 };
enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5, RewardedInt = 6 };
enum class AdNetwork { Admob = 0, Applovin = 1, ironSource = 2 };
enum class AnalyticsType { Extras = 0, GameData = 1 };

const char* adPositionName(AdPosition v);
const char* bannerPositionName(BannerPosition v);
const char* bannerWidthName(BannerWidth v);
const char* adFormatName(AdFormat v);
const char* adNetworkName(AdNetwork v);
const char* analyticsTypeName(AnalyticsType v);

std::optional<AdPosition> parseAdPosition(std::string_view s);
std::optional<BannerWidth> parseBannerWidth(std::string_view s);
std::optional<AdFormat> parseAdFormat(std::string_view s);
std::optional<AdNetwork> parseAdNetwork(std::string_view s);

}  // namespace services

namespace engine {

// Scene data writes these fields by value name ("Bottom", "Full").
template <>
struct FieldTraits<services::AdPosition> {
  static constexpr const char* kind = "string";  // Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center
  static constexpr bool reference = false;
  static void set(services::AdPosition& m, const nlohmann::json& j, FieldResolver&);
  static nlohmann::json get(const services::AdPosition& m) { return services::adPositionName(m); }
};
template <>
struct FieldTraits<services::BannerWidth> {
  static constexpr const char* kind = "string";  // Full or Half
  static constexpr bool reference = false;
  static void set(services::BannerWidth& m, const nlohmann::json& j, FieldResolver&);
  static nlohmann::json get(const services::BannerWidth& m) { return services::bannerWidthName(m); }
};

}  // namespace engine
