// Sound-file outputs: WAV (PCM, mu-law, A-law), AU ("au", "snd") and raw
// G.711 ("rau" mu-law, "ral" A-law). A file that exists is written from the
// start of its data (after its header is checked) and ends where the new
// samples end; the header carries the final sizes after every request.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "speech/output/audio_output.h"
#include "speech/output/output_kind.h"
#include "speech/output/sample_coding.h"
#include "speech/output/sound_file_header.h"

namespace vox {

class FileOutput : public AudioOutput {
 public:
  // Opens (or creates) the file `effective.target` names; -4 when it cannot
  // be opened or an existing file's header does not fit.
  static int Open(const AudioFormat& requested, const AudioFormat& effective, OutputKind kind,
                  std::unique_ptr<AudioOutput>* out);
  ~FileOutput() override;

  int Ready() override;
  bool Write(const void* owner, const int16_t* samples, std::size_t count) override;
  // A file has played what it has been given.
  void Mark(const void* owner, std::function<void()> reached) override;
  void Forget(const void* owner) override;
  bool Drain(const void* owner) override;
  bool Pause(bool paused) override;
  bool Stop(const void* owner) override;
  bool Failed() const override;

 private:
  enum class Header { kNone, kWav, kAu };
  struct Layout {
    Header header = Header::kNone;
    SampleCoding coding = SampleCoding::kLinear16Le;
    WavFormat wav;
    AuHeader au;
    uint64_t dataOffset = 0;
  };

  FileOutput(const AudioFormat& requested, const AudioFormat& effective, Layout layout,
             std::fstream file);
  static int LayoutOf(const AudioFormat& effective, OutputKind kind, const std::string& head,
                      uint64_t fileSize, Layout* layout, AudioFormat* format);
  bool Finish();  // mutex_ held

  mutable std::mutex mutex_;
  Layout layout_;
  std::fstream file_;
  std::string path_;
  uint64_t data_bytes_ = 0;
  bool au_size_known_ = false;
  bool failed_ = false;
};

}  // namespace vox
