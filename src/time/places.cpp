/*
 * Turns a typed place name into a zone and its coordinates by scanning a tab-separated table from
 * the top. find_place opens the table and find_place_in compares normalized names row by row, with
 * parse_iso6709 decoding the position of a matching row. Nothing is kept between calls, so each
 * lookup reads the table again.
 */
#include "time/places.h"

#include <cctype>
#include <fstream>

#include "time/units.h"
#include "time/zone_rules.h"

namespace tarvo {
namespace {

// Table rows are short; a longer one is not a row of the table.
constexpr std::size_t MAX_ROW = 1024;

// Both sides of a comparison go through this, so "New York" and "New_York" become the same key,
// new_york.
std::string normalized(std::string_view text) {
  std::string out;
  for (unsigned char ch : text) out.push_back(ch == ' ' ? '_' : static_cast<char>(std::tolower(ch)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// One signed coordinate of `degree_digits` whole-degree digits followed by
// two digits of minutes and, when seconds are given, two of seconds; at
// most `limit` degrees.
bool parse_coordinate(std::string_view text, int degree_digits, int limit, double& radians) {
  // The length alone tells whether seconds are present: 4 or 6 digits for a latitude, 5 or 7 for a
  // longitude. It also keeps text[at] below in range.
  if (text.size() != static_cast<std::size_t>(degree_digits + 2) &&
      text.size() != static_cast<std::size_t>(degree_digits + 4))
    return false;
  int parts[3] = {0, 0, 0};
  std::size_t at = 0;
  // Without seconds the text ends after two parts, and parts[2] stays 0.
  for (int k = 0; k < 3 && at < text.size(); ++k) {
    const int digits = k == 0 ? degree_digits : 2;
    for (int i = 0; i < digits; ++i, ++at) {
      if (!std::isdigit(static_cast<unsigned char>(text[at]))) return false;
      parts[k] = parts[k] * 10 + (text[at] - '0');
    }
  }
  if (parts[1] >= 60 || parts[2] >= 60) return false;
  // The limit itself passes only with nothing after it: for a latitude 9000 is accepted, 9001 is
  // not.
  if (parts[0] > limit || (parts[0] == limit && (parts[1] != 0 || parts[2] != 0))) return false;
  radians = (parts[0] + (parts[1] + parts[2] / 60.0) / 60.0) * RAD_PER_DEG;
  return true;
}

}  // namespace

bool parse_iso6709(std::string_view text, double& lat, double& lng) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  // The search starts past the leading sign, so it finds the one that opens the longitude.
  const std::size_t split = text.find_first_of("+-", 1);
  if (split == std::string_view::npos) return false;
  double la = 0.0;
  double lo = 0.0;
  if (!parse_coordinate(text.substr(1, split - 1), 2, 90, la) ||
      !parse_coordinate(text.substr(split + 1), 3, 180, lo))
    return false;
  // The outputs are written only once both halves have parsed; a failure leaves the caller's
  // values alone.
  lat = text[0] == '-' ? -la : la;
  lng = text[split] == '-' ? -lo : lo;
  return true;
}

bool looks_like_place_name(std::string_view text) {
  text = trimmed(text);
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  // A direction is an angle without its number, not a place.
  static constexpr std::string_view DIRECTIONS[] = {"n", "s", "e", "w", "north", "south", "east", "west"};
  const std::string word = normalized(text);
  for (std::string_view d : DIRECTIONS)
    if (word == d) return false;
  for (unsigned char ch : text) {
    if (!std::isalpha(ch) && ch != ' ' && ch != '/' && ch != '_' && ch != '-' && ch != '.' && ch != '\'')
      return false;
  }
  return true;
}

std::optional<Place> find_place_in(std::istream& table, std::string_view name) {
  const std::string wanted = normalized(trimmed(name));
  if (wanted.empty()) return std::nullopt;
  std::string row;
  while (std::getline(table, row)) {
    if (row.size() > MAX_ROW || row.empty() || row[0] == '#') continue;
    // countries, coordinates, zone, comments: separated by tabs.
    const std::size_t tab1 = row.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : row.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    std::size_t tab3 = row.find('\t', tab2 + 1);
    if (tab3 == std::string::npos) tab3 = row.size();
    const std::string zone = row.substr(tab2 + 1, tab3 - tab2 - 1);
    const std::string key = normalized(zone);
    const std::size_t slash = key.rfind('/');
    // Only the last part counts as the city: america/argentina/buenos_aires gives buenos_aires,
    // and argentina/buenos_aires matches neither form.
    const std::string city = slash == std::string::npos ? key : key.substr(slash + 1);
    if (key != wanted && city != wanted) continue;
    Place place;
    // A matching row with an unreadable position doesn't end the search; a later row may still
    // match.
    if (!parse_iso6709(std::string_view(row).substr(tab1 + 1, tab2 - tab1 - 1), place.lat, place.lng))
      continue;
    place.zone = zone;
    return place;
  }
  return std::nullopt;
}

std::optional<Place> find_place(std::string_view name) {
  std::ifstream table(zoneinfo_dir() + "/zone1970.tab");
  if (!table) return std::nullopt;
  return find_place_in(table, name);
}

}  // namespace tarvo
