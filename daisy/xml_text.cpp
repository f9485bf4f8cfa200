/*
 * Turns an attribute's raw bytes into display text in three steps: platform::DisplayText makes
 * UTF-8, each reference between '&' and ';' that DecodeReference accepts becomes the UTF-8 of its
 * character, and blank runs are then collapsed and trimmed.
 */
#include "daisy/xml_text.h"

#include <cstdint>

#include "platform/codepage.h"

namespace daisy {
namespace {

void AppendCodePoint(std::string& out, uint32_t cp) {
  if (cp < 0x10000) {
    platform::AppendUtf8(out, cp);
    return;
  }
  // Code points from 0x10000 up are built here as four bytes; 0x1F600 gives F0 9F 98 80.
  out += static_cast<char>(0xF0 | (cp >> 18));
  out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

// The character a reference body (between "&" and ";") stands for.
bool DecodeReference(std::string_view body, uint32_t& cp) {
  if (body == "amp") cp = '&';
  else if (body == "lt") cp = '<';
  else if (body == "gt") cp = '>';
  else if (body == "quot") cp = '"';
  else if (body == "apos") cp = '\'';
  else if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t value = 0;
    for (char c : digits) {
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return false;
      value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
      // Checked after each digit, so the value never nears 32-bit overflow; "&#1114112;"
      // (0x110000) fails here and stays as written.
      if (value > 0x10FFFF) return false;
    }
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return false;
    cp = value;
  } else {
    return false;
  }
  return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace

std::string DisplayValue(std::string_view bytes) {
  const std::string text = platform::DisplayText(bytes);
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      const size_t semi = text.find(';', i + 1);
      uint32_t cp = 0;
      // The ';' must lie within 12 bytes of the '&', so a lone '&' does not swallow the text after
      // it; "&#x0010FFFF;" fits with its ';' 11 bytes on.
      if (semi != std::string::npos && semi - i <= 12 &&
          DecodeReference(std::string_view(text).substr(i + 1, semi - i - 1), cp)) {
        AppendCodePoint(decoded, cp);
        i = semi;
        continue;
      }
    }
    decoded += text[i];
  }
  std::string out;
  out.reserve(decoded.size());
  bool pending_space = false;
  for (char c : decoded) {
    if (IsSpace(c)) {
      // Leading blanks are dropped because out is still empty, and trailing ones because a blank
      // is written only before a following character; a decoded "&#32;" collapses too, since
      // decoding comes first.
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out += ' ';
    pending_space = false;
    out += c;
  }
  return out;
}

}  // namespace daisy
