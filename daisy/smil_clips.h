// The audio clips of one SMIL file, in document order, whatever holds them
// (par, seq, an "a" link, any depth), with both spellings of the clip
// attributes: clipBegin/clipEnd (DAISY 3) and clip-begin/clip-end (2.02).
// Times are microseconds (clock.h). Each id of the file names the first
// clip at or after its element, so a heading or page that points at a par,
// a seq or a text element starts at the audio it holds or that follows.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace daisy {

struct SmilClip {
  std::string src;        // as written
  long long begin_us = 0;
  long long end_us = -1;  // -1: to the end of the file
};

struct SmilClips {
  bool valid = false;  // the bytes were XML
  std::vector<SmilClip> clips;
  std::unordered_map<std::string, size_t> ids;  // id -> clip index (may equal clips.size())
};

SmilClips ReadSmilClips(std::string_view bytes);

}  // namespace daisy
