/*
 * Holds one table per ad enumeration that pairs each value with its text, and derives both
 * directions from it. nameOf goes from value to text, parse from text to value, and parseField
 * builds on parse to turn scene data into a value or an error. The public functions and the
 * FieldTraits setters only pick the table, so a new enumerator needs one more entry and a larger
 * count.
 */
#include "services/ads/ad_enums.h"

#include <array>
#include <utility>

namespace services {
namespace {

// The templates below deduce E and N from the table they are given, so callers never spell them
// out.
template <class E, std::size_t N>
using Names = std::array<std::pair<E, const char*>, N>;

// The count has to equal the number of entries: too small does not compile, too large leaves a
// pair with a null name that parse would then compare with. Lookups go by value, so the order is
// free and shows only in parseField's error text.
constexpr Names<AdPosition, 7> kAdPositions{{{AdPosition::Top, "Top"},
                                             {AdPosition::Bottom, "Bottom"},
                                             {AdPosition::TopLeft, "TopLeft"},
                                             {AdPosition::TopRight, "TopRight"},
                                             {AdPosition::BottomLeft, "BottomLeft"},
                                             {AdPosition::BottomRight, "BottomRight"},
                                             {AdPosition::Center, "Center"}}};
constexpr Names<BannerPosition, 9> kBannerPositions{{{BannerPosition::TopLeft, "TopLeft"},
                                                     {BannerPosition::TopCenter, "TopCenter"},
                                                     {BannerPosition::TopRight, "TopRight"},
                                                     {BannerPosition::Centered, "Centered"},
                                                     {BannerPosition::CenterLeft, "CenterLeft"},
                                                     {BannerPosition::CenterRight, "CenterRight"},
                                                     {BannerPosition::BottomLeft, "BottomLeft"},
                                                     {BannerPosition::BottomCenter, "BottomCenter"},
                                                     {BannerPosition::BottomRight, "BottomRight"}}};
constexpr Names<BannerWidth, 2> kWidths{{{BannerWidth::Full, "Full"}, {BannerWidth::Half, "Half"}}};
constexpr Names<AdFormat, 7> kFormats{{{AdFormat::Banner, "Banner"},
                                       {AdFormat::MREC, "MREC"},
                                       {AdFormat::Interstitial, "Interstitial"},
                                       {AdFormat::Rewarded, "Rewarded"},
                                       {AdFormat::AppOpen, "AppOpen"},
                                       {AdFormat::NativeAd, "NativeAd"},
                                       {AdFormat::RewardedInt, "RewardedInt"}}};
constexpr Names<AdNetwork, 3> kNetworks{
    {{AdNetwork::Admob, "Admob"}, {AdNetwork::Applovin, "Applovin"}, {AdNetwork::ironSource, "ironSource"}}};
constexpr Names<AnalyticsType, 2> kAnalyticsTypes{{{AnalyticsType::Extras, "Extras"}, {AnalyticsType::GameData, "GameData"}}};

// Walks the table and returns the paired literal, which the caller must not free; a value cast
// from a number outside the enumeration gives "?" rather than null.
template <class E, std::size_t N>
const char* nameOf(const Names<E, N>& names, E v) {
  for (const auto& [value, name] : names)
    if (value == v) return name;
  return "?";
}

// Needs an exact match, case included: "Full" gives BannerWidth::Full, while "full" gives nullopt.
template <class E, std::size_t N>
std::optional<E> parse(const Names<E, N>& names, std::string_view s) {
  for (const auto& [value, name] : names)
    if (s == name) return value;
  return std::nullopt;
}

template <class E, std::size_t N>
E parseField(const Names<E, N>& names, const nlohmann::json& j) {
  // The type check comes first because get_ref on a non-string would throw the JSON library's own
  // type error in place of the field error.
  if (!j.is_string()) engine::detail::throwFieldType("a value name", j);
  if (auto v = parse(names, j.get_ref<const std::string&>())) return *v;
  std::string valid;
  // Joins the accepted names for the message; for the banner widths, valid goes from empty to
  // "Full" to "Full|Half".
  for (const auto& [value, name] : names) valid += valid.empty() ? name : std::string("|") + name;
  throw engine::FieldError("'" + j.get<std::string>() + "' is not one of " + valid);
}

}  // namespace

const char* adPositionName(AdPosition v) { return nameOf(kAdPositions, v); }
const char* bannerPositionName(BannerPosition v) { return nameOf(kBannerPositions, v); }
const char* bannerWidthName(BannerWidth v) { return nameOf(kWidths, v); }
const char* adFormatName(AdFormat v) { return nameOf(kFormats, v); }
const char* adNetworkName(AdNetwork v) { return nameOf(kNetworks, v); }
const char* analyticsTypeName(AnalyticsType v) { return nameOf(kAnalyticsTypes, v); }

std::optional<AdPosition> parseAdPosition(std::string_view s) { return parse(kAdPositions, s); }
std::optional<BannerWidth> parseBannerWidth(std::string_view s) { return parse(kWidths, s); }
std::optional<AdFormat> parseAdFormat(std::string_view s) { return parse(kFormats, s); }
std::optional<AdNetwork> parseAdNetwork(std::string_view s) { return parse(kNetworks, s); }

}  // namespace services

namespace engine {

void FieldTraits<services::AdPosition>::set(services::AdPosition& m, const nlohmann::json& j, FieldResolver&) {
  // parseField throws before the assignment happens, so m keeps its old value on bad data.
  m = services::parseField(services::kAdPositions, j);
}
void FieldTraits<services::BannerWidth>::set(services::BannerWidth& m, const nlohmann::json& j, FieldResolver&) {
  m = services::parseField(services::kWidths, j);
}

}  // namespace engine
