/*
 * Encodes 16-bit samples with lame into a ".part" file beside the target. Open configures the
 * encoder and tag text and writes the ID3v2 tag first, noting where it ends; Write appends each
 * encoded block; Close flushes, overwrites the frame just after the tag with lame's final
 * information frame, and renames the file over the target. State owns encoder and file, keeps a
 * sticky ok flag, and its destructor deletes an unfinished file.
 */
#include "audio/mp3_track.h"

#include <lame/lame.h>

#include <cstdio>
#include <vector>

#include "platform/file_rename.h"

namespace audio {
namespace {

// UTF-8 to UTF-16 with a byte-order mark and a final 0, as lame's ID3 text
// calls take it; bad sequences become U+FFFD.
std::vector<unsigned short> Utf16(const std::string& s) {
  std::vector<unsigned short> out{0xFEFF};
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // n counts the continuation bytes the lead byte announces; -1 marks bytes 0x80 to 0xC1, which
    // cannot start a sequence.
    int n = c < 0x80 ? 0 : c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    // The mask keeps the lead byte's payload bits (0x1F, 0x0F or 0x07): "é" (C3 A9) gives 0x03,
    // then (0x03 << 6) | 0x29 = 0xE9.
    uint32_t cp = n == 0 ? c : n > 0 ? (c & (0x3F >> n)) : 0xFFFD;
    ++i;
    for (int k = 0; k < n; ++k, ++i) {
      if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
        cp = 0xFFFD;
        // Breaking skips the ++i, so the offending byte is read again as a new lead instead of
        // being swallowed.
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    // Code points beyond 0xFFFF become surrogate pairs: U+1F600 gives D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<unsigned short>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<unsigned short>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<unsigned short>(cp));
    }
  }
  out.push_back(0);
  return out;
}

int ValidBitrate(int kbps, int rate) {
  static const int mpeg1[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int mpeg2[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  // Rates of 32 kHz and up use the MPEG 1 table; the answer is the smallest entry not below kbps,
  // else the top one: 100 at 44100 Hz gives 112, 400 gives 320.
  const bool one = rate >= 32000;
  const int* table = one ? mpeg1 : mpeg2;
  for (int i = 0; i < 14; ++i)
    if (table[i] >= kbps) return table[i];
  return table[13];
}

}  // namespace

struct Mp3TrackWriter::State {
  lame_global_flags* lame = nullptr;
  FILE* file = nullptr;
  std::string path, temp;
  long tag_frame_at = 0;  // where the information frame goes
  int channels = 1;
  // Sticky: after one failed write, Put writes nothing more and Close discards the file.
  bool ok = true;
  std::vector<unsigned char> out;
  std::vector<int16_t> left, right;

  // file is non-null only until Close, so only an abandoned file is deleted here.
  ~State() {
    if (lame) lame_close(lame);
    if (file) {
      std::fclose(file);
      std::remove(temp.c_str());
    }
  }
  bool Put(const unsigned char* bytes, size_t n) {
    ok = ok && std::fwrite(bytes, 1, n, file) == n;
    return ok;
  }
};

Mp3TrackWriter::Mp3TrackWriter() = default;
Mp3TrackWriter::~Mp3TrackWriter() = default;

bool Mp3TrackWriter::Open(const std::string& path, int rate, int channels, int kbps, const Mp3Tags& tags) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.path = path;
  s.temp = path + ".part";
  s.channels = channels == 2 ? 2 : 1;
  s.lame = lame_init();
  if (!s.lame) return false;
  lame_set_in_samplerate(s.lame, rate);
  lame_set_out_samplerate(s.lame, rate);
  lame_set_num_channels(s.lame, s.channels);
  lame_set_mode(s.lame, s.channels == 1 ? MONO : JOINT_STEREO);
  // Average bit rate held at or above the source's: every sound frame has
  // at least that rate, and the information frame gets room enough (at a
  // constant 32 kbit/s the encoder leaves it out, and with it the lengths).
  const int bitrate = ValidBitrate(kbps, rate);
  lame_set_VBR(s.lame, vbr_abr);
  lame_set_VBR_mean_bitrate_kbps(s.lame, bitrate);
  lame_set_VBR_min_bitrate_kbps(s.lame, bitrate);
  lame_set_VBR_hard_min(s.lame, 1);
  lame_set_bWriteVbrTag(s.lame, 1);
  id3tag_init(s.lame);
  id3tag_v2_only(s.lame);
  // The tag is fetched and written by hand below, so its length is known.
  lame_set_write_id3tag_automatic(s.lame, 0);
  if (!tags.title.empty()) id3tag_set_textinfo_utf16(s.lame, "TIT2", Utf16(tags.title).data());
  if (!tags.album.empty()) id3tag_set_textinfo_utf16(s.lame, "TALB", Utf16(tags.album).data());
  if (tags.track > 0) id3tag_set_track(s.lame, std::to_string(tags.track).c_str());
  if (lame_init_params(s.lame) < 0) return false;
  s.file = std::fopen(s.temp.c_str(), "wb");
  if (!s.file) return false;
  std::vector<unsigned char> tag(1 << 16);
  size_t n = lame_get_id3v2_tag(s.lame, tag.data(), tag.size());
  // An answer larger than the buffer is taken as the size needed, and the tag is fetched again.
  if (n > tag.size()) {
    tag.resize(n);
    n = lame_get_id3v2_tag(s.lame, tag.data(), tag.size());
  }
  s.Put(tag.data(), n);
  // lame's first output frame is the placeholder for the information frame, and it lands right
  // after the tag.
  s.tag_frame_at = static_cast<long>(n);
  return s.ok;
}

bool Mp3TrackWriter::Write(const int16_t* samples, size_t frames) {
  if (!state_ || !state_->file) return false;
  State& s = *state_;
  // 1.25 × samples + 7200 bytes is the worst case lame asks of an output buffer.
  s.out.resize(frames * 5 / 4 + 7200);
  int n;
  if (s.channels == 1) {
    n = lame_encode_buffer(s.lame, samples, samples, static_cast<int>(frames), s.out.data(),
                           static_cast<int>(s.out.size()));
  } else {
    n = lame_encode_buffer_interleaved(s.lame, const_cast<short*>(samples), static_cast<int>(frames), s.out.data(),
                                       static_cast<int>(s.out.size()));
  }
  if (n < 0) return s.ok = false;
  return s.Put(s.out.data(), static_cast<size_t>(n));
}

bool Mp3TrackWriter::Close() {
  if (!state_ || !state_->file) return false;
  State& s = *state_;
  s.out.resize(7200);
  const int n = lame_encode_flush(s.lame, s.out.data(), static_cast<int>(s.out.size()));
  if (n < 0) s.ok = false;
  else s.Put(s.out.data(), static_cast<size_t>(n));
  std::vector<unsigned char> frame(2880);
  const size_t size = lame_get_lametag_frame(s.lame, frame.data(), frame.size());
  if (size > 0 && size <= frame.size()) {
    // The placeholder is rewritten in place; a size of 0 or over 2880 leaves it as written.
    s.ok = s.ok && std::fseek(s.file, s.tag_frame_at, SEEK_SET) == 0;
    if (s.ok) s.Put(frame.data(), size);
  }
  s.ok = std::fclose(s.file) == 0 && s.ok;
  s.file = nullptr;
  // file is null by now, so resetting state_ neither closes nor deletes again; on failure the
  // temporary goes and the target is untouched.
  if (!s.ok || platform::RenameReplacing(s.temp, s.path) != 0) {
    std::remove(s.temp.c_str());
    state_.reset();
    return false;
  }
  state_.reset();
  return true;
}

}  // namespace audio
