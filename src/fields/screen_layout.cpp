/*
 * Translates between screen positions and names using the layout tables: one walk over them builds
 * the list of pickable fields, which find_field searches by name, while field_name reads the
 * tables directly for a position.
 */
#include "fields/screen_layout.h"

#include <cstdio>
#include <vector>

namespace tarvo {
namespace {

std::string dotted(std::string_view row, std::string_view column) {
  std::string name(row);
  name += '.';
  name += column;
  return name;
}

std::vector<NamedField> collect_pickable() {
  std::vector<NamedField> fields;
  for (const UpperField& u : UPPER_FIELDS)
    if (u.pick) fields.push_back({std::string(u.name), {std::nullopt, u.id, u.row(), u.col(), u.width}});
  for (const MenuLayout& m : MENU_LAYOUTS) {
    for (const MenuWord& w : m.words)
      fields.push_back({std::string(w.name), {m.menu, field_id(w.row, w.col), w.row, w.col, w.width}});
    for (const LayoutRow& r : m.rows)
      for (const MenuColumn& c : m.columns)
        if (cell_pickable(c, r.row))
          fields.push_back({dotted(r.name, c.name), {m.menu, field_id(r.row, c.col), r.row, c.col, c.width}});
  }
  return fields;
}

}  // namespace

std::string field_name(FieldId f, Menu menu) {
  const int row = field_row(f);
  const int col = field_col(f);
  if (const UpperField* u = upper_field(f); u && !u->name.empty()) return std::string(u->name);
  for (const MenuWord& w : menu_layout(menu).words)
    if (w.row == row && w.col == col) return std::string(w.name);
  // Pickability is not checked: row 13, column 40 under PLANET_DATA yields "sun.hlat", a name
  // find_field does not find.
  const LayoutRow* r = menu_row_at(menu, row);
  const MenuColumn* c = menu_column_at(menu, col);
  if (r && c) return dotted(r->name, c->name);
  // Upper fields with an empty name end here too: FIELD_WATCH becomes "r6c1".
  char position[16];
  std::snprintf(position, sizeof position, "r%dc%d", row, col);
  return position;
}

std::span<const NamedField> pickable_fields() {
  // Built on the first call and never changed after, so returned spans stay valid.
  static const std::vector<NamedField> fields = collect_pickable();
  return fields;
}

std::optional<FieldLocation> find_field(std::string_view name) {
  for (const NamedField& f : pickable_fields())
    if (f.name == name) return f.where;
  return std::nullopt;
}

}  // namespace tarvo
