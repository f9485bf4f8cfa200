/*
 * Writes synthesized samples into a sound file. Open works out a layout (header kind, sample
 * coding, data offset) from the output kind and either the existing file's header or the requested
 * format. Samples are encoded and written at the data offset plus the bytes written so far. Finish
 * rewrites the header and cuts the file to its data, at construction, on Drain, on Stop after a
 * failure and at destruction. All state after construction is guarded by mutex_.
 */
#include "speech/output/file_output.h"

#include <filesystem>
#include <system_error>

#include "speech/common/synth_result.h"

namespace vox {
namespace {

std::string ReadHead(std::fstream& file, std::size_t bytes) {
  // A short file gives a shorter head.
  std::string head(bytes, '\0');
  file.seekg(0);
  file.read(head.data(), static_cast<std::streamsize>(bytes));
  head.resize(static_cast<std::size_t>(file.gcount()));
  // Reading past the end sets eof and fail, and those flags would block later writes, so they are
  // cleared.
  file.clear();
  return head;
}

SampleCoding AuCoding(int encoding) {
  switch (encoding) {
    case kAuMuLaw:
      return SampleCoding::kMuLaw;
    case kAuLinear8:
      return SampleCoding::kSigned8;
    default:
      // Every other encoding, kAuLinear16 included, is written as big-endian 16-bit samples.
      return SampleCoding::kLinear16Be;
  }
}

}  // namespace

int FileOutput::LayoutOf(const AudioFormat& effective, OutputKind kind, const std::string& head,
                         uint64_t fileSize, Layout* layout, AudioFormat* format) {
  // An empty existing file is treated like a new one.
  const bool exists = fileSize > 0;
  *format = effective;
  const bool linear16 = effective.bits == 16;
  switch (kind) {
    // Raw files have no header and a data offset of 0, and the reported format is 8 bits in the
    // kind's encoding, whatever was asked for.
    case OutputKind::kRau:
    case OutputKind::kRal:
      layout->coding = kind == OutputKind::kRau ? SampleCoding::kMuLaw : SampleCoding::kALaw;
      format->encoding = kind == OutputKind::kRau ? kEncodingMuLaw : kEncodingALaw;
      format->bits = 8;
      return kSynthOk;
    case OutputKind::kAu:
    case OutputKind::kSnd: {
      layout->header = Header::kAu;
      // An existing AU header wins over the request, and the reported encoding, bits and rate come
      // from the file.
      if (exists) {
        std::optional<AuHeader> existing = ReadAuHeader(head, fileSize);
        if (!existing) return kSynthAudioOpenFailed;
        layout->au = *existing;
      } else if (effective.encoding == kEncodingMuLaw) {
        // A new AU header has offset 24 and an unknown size.
        layout->au = AuHeader{24, kAuUnknownSize, kAuMuLaw, effective.rate};
      } else if (effective.encoding == kEncodingLinear && (effective.bits == 8 || linear16)) {
        layout->au = AuHeader{24, kAuUnknownSize, linear16 ? kAuLinear16 : kAuLinear8,
                              effective.rate};
      } else {
        return kSynthAudioOpenFailed;  // AU carries no A-law here
      }
      layout->coding = AuCoding(layout->au.encoding);
      layout->dataOffset = layout->au.offset;
      format->encoding = layout->au.encoding == kAuMuLaw ? kEncodingMuLaw : kEncodingLinear;
      format->bits = layout->au.encoding == kAuLinear16 ? 16 : 8;
      format->rate = layout->au.rate;
      return kSynthOk;
    }
    case OutputKind::kWav:
    case OutputKind::kDevice:
      break;
  }
  // WAV files and devices share this path.
  layout->header = Header::kWav;
  if (effective.encoding == kEncodingMuLaw || effective.encoding == kEncodingALaw) {
    const bool mu = effective.encoding == kEncodingMuLaw;
    // Mu-law and A-law are always 8 bits, whatever bits were asked for.
    layout->wav = WavFormat{mu ? kWavMuLaw : kWavALaw, effective.rate, 8};
    layout->coding = mu ? SampleCoding::kMuLaw : SampleCoding::kALaw;
    format->bits = 8;
  } else if (effective.encoding == kEncodingLinear && (effective.bits == 8 || linear16)) {
    layout->wav = WavFormat{kWavPcm, effective.rate, effective.bits};
    // 16-bit PCM is written little-endian, and 8-bit PCM unsigned.
    layout->coding = linear16 ? SampleCoding::kLinear16Le : SampleCoding::kUnsigned8;
  } else {
    return kSynthAudioOpenFailed;
  }
  // For a new file, the data starts after a header that describes zero bytes of data.
  layout->dataOffset = WavHeader(layout->wav, 0).size();
  if (exists) {
    // Only the data offset is taken from an existing WAV file, and Finish later writes the header
    // from the requested format.
    std::optional<std::size_t> offset = WavDataOffset(head, fileSize);
    if (!offset) return kSynthAudioOpenFailed;
    layout->dataOffset = *offset;
  }
  return kSynthOk;
}

int FileOutput::Open(const AudioFormat& requested, const AudioFormat& effective, OutputKind kind,
                     std::unique_ptr<AudioOutput>* out) {
  const std::filesystem::path path(effective.target);
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (ec) return kSynthAudioOpenFailed;
  // Error-code overloads keep filesystem failures as a -4 answer instead of an exception.
  const uint64_t size = exists ? std::filesystem::file_size(path, ec) : 0;
  if (ec) return kSynthAudioOpenFailed;
  std::fstream file;
  const auto mode = std::ios::binary | std::ios::in | std::ios::out;
  // Opening for reading and writing fails on a missing file, so a new file needs trunc to be
  // created.
  file.open(path, exists ? mode : mode | std::ios::trunc);
  if (!file.is_open()) return kSynthAudioOpenFailed;
  Layout layout;
  AudioFormat format;
  // LayoutOf sees at most the first 512 bytes, with the size measured before opening.
  const int result = LayoutOf(effective, kind, ReadHead(file, 512), size, &layout, &format);
  if (result != kSynthOk) return result;
  out->reset(new FileOutput(requested, format, layout, std::move(file)));
  return kSynthOk;
}

FileOutput::FileOutput(const AudioFormat& requested, const AudioFormat& effective, Layout layout,
                       std::fstream file)
    : AudioOutput(requested, effective),
      layout_(layout),
      file_(std::move(file)),
      path_(effective.target) {
  // Only an existing AU header with a known size has its size field updated, and new AU files keep
  // the unknown size.
  au_size_known_ = layout_.header == Header::kAu && layout_.au.size != kAuUnknownSize;
  std::lock_guard lock(mutex_);
  // Finishing at once writes a header for zero data and cuts the file to that header, so an
  // existing file loses its old samples at open.
  failed_ = !Finish();  // a valid, empty file from the start
}

FileOutput::~FileOutput() {
  std::lock_guard lock(mutex_);
  Finish();
}

bool FileOutput::Finish() {
  std::string header;
  if (layout_.header == Header::kWav) {
    // An existing file keeps the length of its format block (16 or 18).
    const int fmtSize = static_cast<int>(layout_.dataOffset) - 28;
    header = WavHeader(layout_.wav, static_cast<uint32_t>(data_bytes_), fmtSize);
  } else if (layout_.header == Header::kAu) {
    AuHeader au = layout_.au;
    // The byte count is cut to 32 bits for the header field.
    if (au_size_known_) au.size = static_cast<uint32_t>(data_bytes_);
    header = AuHeaderBytes(au);
  }
  // Raw files have no header to write.
  if (!header.empty()) {
    file_.seekp(0);
    file_.write(header.data(), static_cast<std::streamsize>(header.size()));
  }
  file_.flush();
  if (!file_.good()) return false;
  std::error_code ec;
  // Resizing drops old bytes past the new end, so the file ends where the new samples end.
  std::filesystem::resize_file(path_, layout_.dataOffset + data_bytes_, ec);
  return !ec;
}

int FileOutput::Ready() {
  std::lock_guard lock(mutex_);
  return failed_ ? kSynthAudioOpenFailed : kSynthOk;
}

bool FileOutput::Write(const void*, const int16_t* samples, std::size_t count) {
  // Samples are encoded before the lock is taken, so encoding does not hold up other calls.
  std::string bytes;
  EncodeSamples(layout_.coding, samples, count, bytes);
  std::lock_guard lock(mutex_);
  if (failed_) return false;
  // The position is set on every write because Finish leaves the put position after the header.
  file_.seekp(static_cast<std::streamoff>(layout_.dataOffset + data_bytes_));
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  data_bytes_ += bytes.size();
  if (!file_.good()) failed_ = true;
  return !failed_;
}

// The file has taken everything written, so the mark fires at once on the calling thread.
void FileOutput::Mark(const void*, std::function<void()> reached) { reached(); }

void FileOutput::Forget(const void*) {}

bool FileOutput::Drain(const void*) {
  std::lock_guard lock(mutex_);
  // Rewriting the header here means the sizes are final after every request.
  if (!failed_ && !Finish()) failed_ = true;
  return !failed_;
}

bool FileOutput::Pause(bool) { return true; }

bool FileOutput::Stop(const void*) {
  std::lock_guard lock(mutex_);
  // Only after a failure does Stop clear the stream flags and try to finish again, and it always
  // answers true.
  if (failed_) {
    file_.clear();
    failed_ = !Finish();
  }
  return true;
}

bool FileOutput::Failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

}  // namespace vox
