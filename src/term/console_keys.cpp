#include "term/console_keys.h"

#include <algorithm>

namespace tarvo::console_detail {
namespace {

constexpr char ESC = '\x1b';

bool all_params(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return (ch >= '0' && ch <= '9') || ch == ';'; });
}

bool digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// CSI: parameter bytes 0x30-0x3F, then intermediate bytes 0x20-0x2F.
bool csi_middle(unsigned char ch) { return ch >= 0x20 && ch <= 0x3f; }
bool csi_final(unsigned char ch) { return ch >= 0x40 && ch <= 0x7e; }

}  // namespace

bool is_terminal_answer(std::string_view bytes) {
  if (bytes.size() >= 4 && bytes.starts_with("\x1b_G")) return bytes.ends_with("\x1b\\");
  if (bytes.size() < 4 || !bytes.starts_with("\x1b[")) return false;
  const std::string_view params = bytes.substr(2, bytes.size() - 3);
  const char final_byte = bytes.back();
  if (final_byte == 'c') return params.starts_with("?") && all_params(params.substr(1));
  if (final_byte != 't') return false;
  // CSI 4 ; height ; width t, CSI 6 ; ... (a cell), CSI 8 ; rows ; cols t.
  const auto first = params.find(';');
  const auto second = first == std::string_view::npos ? first : params.find(';', first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view kind = params.substr(0, first);
  return (kind == "4" || kind == "6" || kind == "8") && digits(params.substr(first + 1, second - first - 1)) &&
         digits(params.substr(second + 1));
}

void KeyStream::push(int key, KeyDecoder decode) {
  if (partial_.empty()) {
    if (key == ESC) {
      partial_.push_back(ESC);
    } else {
      ready_.push_back(key);
    }
    return;
  }
  if (key < 0 || key > 0xff) {  // a decoded key ends what was begun
    emit_partial();
    ready_.push_back(key);
    return;
  }
  const auto ch = static_cast<unsigned char>(key);
  if (partial_.size() == 1) {
    if (ch == '[' || ch == '_' || ch == 'O') {
      partial_.push_back(static_cast<char>(ch));
      return;
    }
    // ESC and another byte: the two keys (ESC ESC begins anew).
    emit_partial();
    push(key, decode);
    return;
  }
  const char kind = partial_[1];
  if (kind == '_') {
    partial_.push_back(static_cast<char>(ch));
    if (partial_.size() == 3 && ch != 'G') {
      emit_partial();
    } else if (partial_.ends_with("\x1b\\")) {
      finish(decode);
    } else if (partial_.size() > LONGEST_ANSWER) {
      emit_partial();
    }
    return;
  }
  if (kind == 'O') {
    partial_.push_back(static_cast<char>(ch));
    finish(decode);
    return;
  }
  // CSI
  if (csi_middle(ch) && partial_.size() < LONGEST_ANSWER) {
    partial_.push_back(static_cast<char>(ch));
    return;
  }
  if (csi_final(ch)) {
    partial_.push_back(static_cast<char>(ch));
    finish(decode);
    return;
  }
  // Not a sequence after all: what came goes out as keys, this byte anew.
  emit_partial();
  push(key, decode);
}

void KeyStream::push_bytes(std::string_view bytes, KeyDecoder decode) {
  for (char ch : bytes) push(static_cast<unsigned char>(ch), decode);
}

void KeyStream::finish(KeyDecoder decode) {
  if (is_terminal_answer(partial_)) {
    ++dropped_;
    partial_.clear();
    return;
  }
  const int code = decode ? decode(partial_) : 0;
  if (code > 0) {
    ready_.push_back(code);
    partial_.clear();
    return;
  }
  emit_partial();
}

void KeyStream::emit_partial() {
  for (char ch : partial_) ready_.push_back(static_cast<unsigned char>(ch));
  partial_.clear();
}

void KeyStream::flush() { emit_partial(); }

int KeyStream::wait_ms() const {
  const std::string_view p = partial_;
  const bool answer_like = p.starts_with("\x1b_G") || p.starts_with("\x1b[?") ||
                           (p.size() >= 4 && p.starts_with("\x1b[") && (p[2] == '4' || p[2] == '6' || p[2] == '8') &&
                            p[3] == ';');
  return answer_like ? WITHIN_ANSWER_MS : AFTER_ESCAPE_MS;
}

int KeyStream::pop() {
  const int key = ready_.front();
  ready_.pop_front();
  return key;
}

void KeyStream::clear() {
  ready_.clear();
  partial_.clear();
  dropped_ = 0;
}

std::vector<std::string> wrap_words(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  const auto w = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > w) {
      lines.push_back(line);
      line.clear();
    }
    while (line.empty() && word.size() > w) {
      lines.emplace_back(word.substr(0, w));
      word.remove_prefix(w);
    }
    if (word.empty()) continue;
    if (!line.empty()) line.push_back(' ');
    line.append(word);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace tarvo::console_detail
