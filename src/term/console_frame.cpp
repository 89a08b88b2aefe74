// The frame encoder: a row-by-row diff of the screen model against what the
// terminal shows, each changed cell reached by the cheapest of an absolute
// move, relative moves, CR/LF, or writing the unchanged cells in between.
#include "term/console_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "term/console.h"

namespace tarvo::console_detail {
namespace {

constexpr int NEVER = 1 << 20;  // the cost of a move that cannot be made
constexpr char ESC = '\x1b';
constexpr unsigned char BLANK = ' ';
// Attributes off, cursor home, screen erased.
constexpr char CLEAR_SCREEN[] = "\x1b[m\x1b[H\x1b[2J";
constexpr int ERASE_LINE_COST = 3;  // ESC [ K
constexpr char REVERSE_ON[] = "\x1b[7m";
constexpr char REVERSE_OFF[] = "\x1b[27m";
constexpr int REVERSE_OFF_COST = 5;

// The bytes end at the first NUL, and their length is not checked here: a caller must pass no more
// than a Glyph holds.
void set_glyph(Glyph& glyph, const char* bytes, bool alternate) {
  glyph.length = static_cast<unsigned char>(std::strlen(bytes));
  std::memcpy(glyph.bytes.data(), bytes, glyph.length);
  glyph.alternate = alternate;
}

// The base table of both glyph sets. A code outside 32 to 126 becomes '?', so a control code in a
// cell cannot move the cursor or change a mode and put the view out of step with the terminal.
GlyphSet ascii_glyphs() {
  GlyphSet set;
  for (int code = 0; code < 256; ++code) {
    const char ch[2] = {code >= ' ' && code <= '~' ? static_cast<char>(code) : '?', '\0'};
    set_glyph(set.glyphs[static_cast<std::size_t>(code)], ch, false);
  }
  return set;
}

// A code point as its UTF-8 bytes (at most 4, as a Glyph holds).
Glyph utf8_glyph(char32_t cp) {
  std::string bytes;
  append_utf8(bytes, cp);
  Glyph g;
  set_glyph(g, bytes.c_str(), false);
  return g;
}

int digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// Digits come out lowest first and are pushed back in reverse: 25 is stored as "52" and appended
// as "25". The do loop lets 0 give one digit.
void append_number(std::string& out, int n) {
  char text[4];
  int length = 0;
  do {
    text[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && length < 4);
  while (length > 0) out.push_back(text[--length]);
}

// ESC [ row ; col H, with the defaults (1) left out.
int absolute_cost(int row, int col) {
  // The costs must match what append_absolute writes, or move_to compares wrong lengths. Row 5,
  // column 1 is ESC [ 5 H, 3 + 1 = 4 bytes; row 5, column 40 is ESC [ 5 ; 4 0 H, 4 + 1 + 2 = 7.
  if (col == 1) return row == 1 ? 3 : 3 + digits(row);
  return 4 + digits(row) + digits(col);
}

void append_absolute(std::string& out, int row, int col) {
  out.push_back(ESC);
  out.push_back('[');
  // A row of 1 is still written when a column follows it: row 1, column 40 gives ESC [ 1 ; 4 0 H.
  if (row != 1 || col != 1) append_number(out, row);
  if (col != 1) {
    out.push_back(';');
    append_number(out, col);
  }
  out.push_back('H');
}

// ESC [ n A/B/C/D, n left out when 1.
int relative_cost(int n) { return n == 1 ? 3 : 3 + digits(n); }

void append_relative(std::string& out, int n, char final) {
  out.push_back(ESC);
  out.push_back('[');
  if (n != 1) append_number(out, n);
  out.push_back(final);
}

// Encodes one frame. Whatever it appends to out_ it also records in view_, so the view describes
// the terminal as it will be once those bytes have arrived, and each later choice in the frame
// builds on that.
class Encoder {
 public:
  Encoder(TerminalView& view, const Frame& want, const GlyphSet& glyphs, std::string& out)
      : view_(view), frame_(want), want_(want.cells), glyphs_(glyphs), out_(out) {}

  void run(int row, int col) {
    if (!view_.known) clear();
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
      // A cheap test that skips untouched rows. Cell codes alone would miss a highlight: the count
      // finds a row it has left, and the highlighted row is always looked at, at no cost in bytes
      // if nothing there differs.
      if (view_.cells[r - 1] != want_[r - 1] || view_.reversed_in_row[r - 1] > 0 || r == frame_.highlight_row ||
          wide_row_differs(r))
        update_row(r);
    }
    if (view_.row != row || view_.col != col || !view_.col_known) move_to(row, col);
    // The next frame's Encoder starts out believing both modes are off, so each frame has to end
    // that way.
    alternate(false);
    reverse(false);
  }

 private:
  Glyph glyph(int row, int col) const {
    const char32_t wide = frame_.wide_at(row, col);
    // Without UTF-8 a wide code point cannot be sent, and the glyph of the cell's own code is
    // shown in its place.
    if (wide != 0 && glyphs_.utf8) return utf8_glyph(wide);
    return glyphs_.glyphs[want_[row - 1][col - 1]];
  }
  bool wide_row_differs(int row) const {
    // A frame without wide cells wants zeros throughout. While none has been put since the last
    // clear, wide_in_use spares the comparison of the row.
    if (!frame_.wide) return view_.wide_in_use && view_.wide[row - 1] != WideCells::value_type{};
    return view_.wide[row - 1] != (*frame_.wide)[row - 1];
  }
  bool differs(int row, int col) const {
    return view_.cells[row - 1][col - 1] != want_[row - 1][col - 1] ||
           view_.wide[row - 1][col - 1] != frame_.wide_at(row, col) ||
           view_.reversed[row - 1][col - 1] != frame_.reversed(row, col);
  }
  // Keeps reversed_in_row equal to the number of reversed cells in the row, so it counts only real
  // changes; setting a cell twice must not count twice.
  void set_reversed(int row, int col, bool on) {
    bool& cell = view_.reversed[row - 1][col - 1];
    if (cell != on) view_.reversed_in_row[row - 1] += on ? 1 : -1;
    cell = on;
  }

  void clear() {
    out_.append(CLEAR_SCREEN);
    for (auto& line : view_.cells) line.fill(BLANK);
    view_.wide = {};
    view_.wide_in_use = false;
    view_.reversed = {};
    view_.reversed_in_row = {};
    view_.known = true;
    view_.row = 1;
    view_.col = 1;
    view_.col_known = true;
  }

  void alternate(bool on) {
    if (on == alternate_on_) return;
    out_.append(on ? glyphs_.alternate_on : glyphs_.alternate_off);
    alternate_on_ = on;
  }

  void reverse(bool on) {
    if (on == reverse_on_) return;
    out_.append(on ? REVERSE_ON : REVERSE_OFF);
    reverse_on_ = on;
  }

  // The first column from c on that is to change, SCREEN_COLS + 1 if none.
  int next_change(int r, int c, bool reverse_involved) const {
    // Comparing codes alone is enough only when neither reverse nor wide cells can differ in this
    // row. With c at 1 and a change in column 13, columns 1 to 8 match, 9 to 16 do not, and the
    // loop below steps from 9 to 13.
    if (!reverse_involved && !wide_row_differs(r)) {
      // Eight cells at a time while they match.
      const unsigned char* shown = view_.cells[r - 1].data();
      const unsigned char* wanted = want_[r - 1].data();
      while (c + 7 <= SCREEN_COLS) {
        std::uint64_t a, b;
        // Copied rather than read through a cast pointer, as c may start at any offset and the
        // bytes need not be aligned for a 64-bit load.
        std::memcpy(&a, shown + (c - 1), sizeof a);
        std::memcpy(&b, wanted + (c - 1), sizeof b);
        if (a != b) break;
        c += 8;
      }
    }
    while (c <= SCREEN_COLS && !differs(r, c)) ++c;
    return c;
  }

  void update_row(int r) {
    auto& shown = view_.cells[r - 1];
    const auto& wanted = want_[r - 1];
    // Taken once, before any cell is written: a row with no reversed cell shown and no highlight
    // wanted cannot gain one during the update.
    const bool reverse_involved = view_.reversed_in_row[r - 1] > 0 || r == frame_.highlight_row;
    int last_text = SCREEN_COLS;  // past it the row is to be blank, not reversed
    while (last_text > 0 && wanted[last_text - 1] == BLANK && !frame_.reversed(r, last_text)) --last_text;
    for (int c = next_change(r, 1, reverse_involved); c <= SCREEN_COLS;
         c = next_change(r, c + 1, reverse_involved)) {
      move_to(r, c);
      if (c > last_text) {
        // The search must end, as column c itself differs. Changes in columns 40 to 43 span 4
        // cells, more than the 3 bytes of an erase, so the line is erased; a span of 3 is written
        // as blanks.
        int last_change = SCREEN_COLS;
        while (!differs(r, last_change)) --last_change;
        if (last_change - c + 1 > ERASE_LINE_COST) {
          alternate(false);
          reverse(false);  // else some terminals erase in reverse
          out_.append("\x1b[K");
          // The erase reaches the end of the line, so the whole tail is recorded as blank. The
          // cursor does not move, and view_.row and view_.col stay as move_to left them.
          std::fill(shown.begin() + (c - 1), shown.end(), BLANK);
          std::fill(view_.wide[r - 1].begin() + (c - 1), view_.wide[r - 1].end(), 0);
          for (int k = c; k <= SCREEN_COLS; ++k) set_reversed(r, k, false);
          return;
        }
      }
      put(r, c);
    }
  }

  // The cursor must already be at r, c. The modes are switched before the glyph goes out, and the
  // view takes over all that differs() compares, or the cell would be sent again next frame.
  void put(int r, int c) {
    const Glyph g = glyph(r, c);
    alternate(g.alternate);
    reverse(frame_.reversed(r, c));
    out_.append(g.bytes.data(), g.length);
    view_.cells[r - 1][c - 1] = want_[r - 1][c - 1];
    view_.wide[r - 1][c - 1] = frame_.wide_at(r, c);
    if (view_.wide[r - 1][c - 1] != 0) view_.wide_in_use = true;
    set_reversed(r, c, frame_.reversed(r, c));
    // After the last column the cursor waits there to wrap, or has wrapped,
    // by terminal: only CR and absolute moves are safe from it.
    view_.col = std::min(c + 1, SCREEN_COLS);
    view_.col_known = c < SCREEN_COLS;
  }

  // Moving along row r from column from to column to; the cells between are
  // ones the terminal shows as wanted already.
  enum class Along { NONE, FORWARD, BACKWARD, BACKSPACES, REWRITE };
  // Returns the cost in bytes and sets how, which append_along must then be given. Going back 4
  // columns takes 4 backspaces, a tie they win; going back 5 takes ESC [ 5 D, 4 bytes.
  int along_cost(int r, int from, int to, Along& how) const {
    how = Along::NONE;
    if (to == from) return 0;
    if (to < from) {
      const int n = from - to;
      how = n <= relative_cost(n) ? Along::BACKSPACES : Along::BACKWARD;
      return std::min(n, relative_cost(n));
    }
    const int forward = relative_cost(to - from);
    // Cells are rewritten in plain mode, so leaving the present modes counts too. From column 10
    // to 13, three one-byte cells beat the 4 bytes of ESC [ 3 C; two three-byte box glyphs would
    // lose to ESC [ 2 C.
    int rewrite = (reverse_on_ ? REVERSE_OFF_COST : 0) +
                  (alternate_on_ ? static_cast<int>(glyphs_.alternate_off.size()) : 0);
    for (int c = from; c < to && rewrite < forward; ++c) {
      const Glyph g = glyph(r, c);
      rewrite += g.alternate || frame_.reversed(r, c) ? NEVER : g.length;
    }
    how = rewrite < forward ? Along::REWRITE : Along::FORWARD;
    return std::min(rewrite, forward);
  }

  void append_along(int r, int from, int to, Along how) {
    const int n = std::abs(to - from);
    switch (how) {
      case Along::NONE: break;
      case Along::FORWARD: append_relative(out_, n, 'C'); break;
      case Along::BACKWARD: append_relative(out_, n, 'D'); break;
      case Along::BACKSPACES: out_.append(static_cast<std::size_t>(n), '\b'); break;
      case Along::REWRITE:
        alternate(false);
        reverse(false);
        for (int c = from; c < to; ++c) {
          const Glyph g = glyph(r, c);
          out_.append(g.bytes.data(), g.length);
        }
        break;
    }
  }

  // Cells of row r left of c must be up to date, as they may be rewritten on the way. From row 5,
  // column 41 to row 6, column 1, an absolute move costs 4, down and back 3 + 5, CR and down 1 +
  // 3, and CR LF 2, which wins.
  void move_to(int r, int c) {
    if (view_.row == r && view_.col == c && view_.col_known) return;  // the next cell of a run
    enum class Way { ABSOLUTE, ALONG, VERTICAL, RETURN_VERTICAL, NEWLINES };
    Way best = Way::ABSOLUTE;
    int best_cost = absolute_cost(r, c);
    Along best_along = Along::NONE;
    const int down = r - view_.row;
    auto consider = [&](Way way, int vertical_cost, int from) {
      Along how;
      const int cost = vertical_cost + along_cost(r, from, c, how);
      // Only a strictly cheaper way replaces the best, so a tie stays with the one considered
      // first, beginning with the absolute move.
      if (cost < best_cost) {
        best = way;
        best_cost = cost;
        best_along = how;
      }
    };
    if (down == 0) {
      if (view_.col_known) consider(Way::ALONG, 0, view_.col);
      // On the same row this is a bare CR. It needs no known column, so it also serves after the
      // last column was written.
      consider(Way::RETURN_VERTICAL, 1, 1);
    } else {
      if (view_.col_known) consider(Way::VERTICAL, relative_cost(std::abs(down)), view_.col);
      consider(Way::RETURN_VERTICAL, 1 + relative_cost(std::abs(down)), 1);
      if (down > 0) consider(Way::NEWLINES, 2 * down, 1);
    }
    // Both ways that begin with CR leave the cursor in column 1; the others set their own starting
    // column for append_along.
    int from = 1;
    switch (best) {
      case Way::ABSOLUTE:
        append_absolute(out_, r, c);
        from = c;
        break;
      case Way::ALONG:
        from = view_.col;
        break;
      case Way::VERTICAL:
        append_relative(out_, std::abs(down), down > 0 ? 'B' : 'A');
        from = view_.col;
        break;
      case Way::RETURN_VERTICAL:
        out_.push_back('\r');
        if (down != 0) append_relative(out_, std::abs(down), down > 0 ? 'B' : 'A');
        break;
      case Way::NEWLINES:
        // CR before each LF: the same whether or not the tty adds one.
        for (int i = 0; i < down; ++i) out_.append("\r\n");
        break;
    }
    append_along(r, from, c, best_along);
    view_.row = r;
    view_.col = c;
    view_.col_known = true;
  }

  TerminalView& view_;
  const Frame& frame_;
  const Cells& want_;
  const GlyphSet& glyphs_;
  std::string& out_;
  bool alternate_on_ = false;
  bool reverse_on_ = false;
};

}  // namespace

// Three box codes get glyphs of three bytes each; other codes outside ASCII stay '?'. The utf8
// flag is what lets the encoder send wide code points.
GlyphSet utf8_glyphs() {
  GlyphSet set = ascii_glyphs();
  set_glyph(set.glyphs[205], "\u2550", false);  // ═
  set_glyph(set.glyphs[179], "\u2502", false);  // │
  set_glyph(set.glyphs[207], "\u2567", false);  // ╧
  set.utf8 = true;
  return set;
}

// With alternate false the three characters are sent as plain text, and on and off are not used.
GlyphSet alternate_glyphs(char horizontal, char vertical, char tee, bool alternate, std::string on,
                          std::string off) {
  GlyphSet set = ascii_glyphs();
  const std::pair<int, char> boxes[] = {{205, horizontal}, {179, vertical}, {207, tee}};
  for (const auto& [code, ch] : boxes) {
    const char text[2] = {ch, '\0'};
    set_glyph(set.glyphs[static_cast<std::size_t>(code)], text, alternate);
  }
  if (alternate) {
    set.alternate_on = std::move(on);
    set.alternate_off = std::move(off);
  }
  return set;
}

// Sends nothing itself: the next encode_frame clears the terminal and resets the view before
// comparing any cell with it.
void forget(TerminalView& view) { view.known = false; }

// Appends to out, keeping what is already there. The view is brought up to date at once, so the
// caller has to send the bytes, in order, or call forget. Encoding the same frame and cursor again
// adds nothing.
void encode_frame(TerminalView& view, const Frame& want, int row, int col, const GlyphSet& glyphs,
                  std::string& out) {
  Encoder(view, want, glyphs, out).run(row, col);
}

}  // namespace tarvo::console_detail
