/*
 * Exports a DAISY book as one MP3 file per planned track and writes those files directly, leaving
 * nothing for a copy loop. ExportarPistasDaisy reads the book (DAISY 3 or 2.02, told apart by the
 * book path), creates the destination folder, takes the starting number from the MP3 files already
 * there, and plans the tracks. The work then runs on the waiter when there is one. A decoding loop
 * reads each clip's samples through ClipReader and pushes them to EncoderThread, which encodes
 * them on its own thread through a bounded queue. Clipped, unreadable and unwritten files are
 * collected and turned into messages only after the work has returned.
 */
#include "app/jobs/daisy_pistas.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "app/core/orbaline_error.h"
#include "app/jobs/daisy_mp3.h"
#include "audio/clip_reader.h"
#include "audio/mp3_track.h"
#include "audio/renumerar_mp3.h"
#include "daisy/book3.h"
#include "daisy/book_folder.h"
#include "daisy/book_names.h"
#include "daisy/package.h"
#include "daisy/pistas.h"
#include "daisy/references.h"
#include "daisy/title.h"
#include "platform/file_tree.h"
#include "platform/paths.h"

namespace app {
namespace {

// Heading text in a file name is cut here (bytes, whole characters).
constexpr size_t kMaxNameText = 80;
// Blocks of samples waiting for the encoder at most.
constexpr size_t kMaxQueued = 32;
// The bit rate of tracks cut from WAV files: the lame command's own, which
// the whole-file export of a WAV book uses.
constexpr int kKbpsDeWav = 128;

// Cuts the text to at most kMaxNameText bytes, then steps back over UTF-8 continuation bytes
// (10xxxxxx) so no character is split, then drops trailing spaces. Example: a longer text with a
// two-byte character at bytes 79-80 has text[80] as a continuation byte, so end goes back to 79
// and the whole character is dropped.
std::string Cut(std::string text) {
  if (text.size() <= kMaxNameText) return text;
  size_t end = kMaxNameText;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Microseconds as seconds with three decimals, as the clipped-clip message shows them: 1500000
// becomes "1.500".
std::string Seconds(long long us) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", us / 1e6);
  return text;
}

// What the decoding thread hands the encoding thread, in order.
struct Item {
  // For each track the encoder expects kOpen (path, rate, channels, kbps, tags), then kSamples
  // blocks of interleaved samples, then kClose; the encoding loop depends on this order.
  enum Kind { kOpen, kSamples, kClose } kind;
  std::vector<int16_t> samples;
  std::string path;
  int rate = 0, channels = 1, kbps = 0;
  audio::Mp3Tags tags;
};

// A single-producer, single-consumer pair. Push blocks while kMaxQueued items are waiting, so
// decoding never runs more than 32 blocks ahead. The thread starts in the constructor, which is
// why thread_ is declared last: the mutex, conditions and queue that Loop uses are built before
// it.
class EncoderThread {
 public:
  EncoderThread() : thread_([this] { Loop(); }) {}
  // The destructor also finishes, so the thread is joined even if the decoding side throws; a
  // second Finish is harmless because the join is guarded by joinable.
  ~EncoderThread() { Finish(); }

  void Push(Item item) {
    std::unique_lock lock(mutex_);
    // Waits for room; Loop notifies room_ after each pop.
    room_.wait(lock, [&] { return queue_.size() < kMaxQueued; });
    queue_.push_back(std::move(item));
    ready_.notify_one();
  }

  // Waits for everything pushed; answers the files that could not be written.
  std::vector<std::string> Finish() {
    {
      std::lock_guard lock(mutex_);
      // Setting done_ drops no queued items: Loop returns only once the queue is also empty, so
      // everything pushed is written before the join returns.
      done_ = true;
      ready_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
    return failed_;
  }

 private:
  void Loop() {
    audio::Mp3TrackWriter writer;
    std::string path;
    bool ok = false;
    while (true) {
      Item item;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return done_ || !queue_.empty(); });
        // Reached only when done_ is set and nothing is left.
        if (queue_.empty()) return;
        item = std::move(queue_.front());
        queue_.pop_front();
        room_.notify_one();
      }
      switch (item.kind) {
        case Item::kOpen:
          path = item.path;
          // ok follows the current file: after a failed Open, its sample blocks are skipped and
          // its Close reports the file as failed.
          ok = writer.Open(item.path, item.rate, item.channels, item.kbps, item.tags);
          break;
        case Item::kSamples:
          // Write takes frames, so the sample count is divided by the channel count; max keeps a
          // channel count of 0 from dividing by zero.
          ok = ok && writer.Write(item.samples.data(), item.samples.size() / std::max(1, item.channels));
          break;
        case Item::kClose:
          // Close runs before ok is tested, so the writer is closed even after a failure and is
          // ready for the next Open.
          ok = writer.Close() && ok;
          if (!ok) failed_.push_back(platform::FileNameOf(path));
          break;
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::deque<Item> queue_;
  bool done_ = false;
  std::vector<std::string> failed_;  // read after the join only
  std::thread thread_;
};

// Each name followed by CRLF, the line ending of every message here.
std::string Lines(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\r\n";
  return text;
}

}  // namespace

std::string MensajeClipsRecortados(const std::vector<std::string>& clips) {
  return "Estos fragmentos del libro pasan del final de su archivo de sonido; se han cortado donde acaba:\r\n" +
         Lines(clips);
}

ResultadoDaisy ExportarPistasDaisy(const ServiciosTrabajo& servicios, const std::string& libro_path,
                                   const std::string& origen_dado, const std::string& destino) {
  const Ajustes& ajustes = *servicios.ajustes;
  // An origin that names a file stands for that file's folder.
  const std::string origen =
      platform::IsDirectory(origen_dado) ? origen_dado : platform::DirectoryOf(origen_dado);
  daisy::BookFolder files(origen);
  const bool daisy3 = daisy::IsPackageName(libro_path);
  const daisy::LibroDaisy3 libro =
      daisy3 ? daisy::LeerLibroDaisy3(libro_path, files) : daisy::LeerLibroDaisy202(libro_path, files);
  // A reading error is rethrown with the reader's own message; a readable book that names no audio
  // is refused with the message for its edition.
  if (!libro.message.empty()) throw OrbalineError(libro.message);
  if (!libro.audio_named) throw OrbalineError(daisy3 ? daisy::kErrorSinAudio : daisy::kErrorSinSmil);

  ResultadoDaisy resultado;
  resultado.titulo = libro.title.empty() ? daisy::kTituloDesconocido : libro.title;
  const std::string subcarpeta = ajustes.SubcarpetaEnDestino ? daisy::NombreDeCarpeta(resultado.titulo) : "";
  // With no subfolder the string contains "//"; collapsing it leaves carpeta ending in exactly one
  // separator, so file names can be appended directly.
  const std::string carpeta = platform::CollapseSeparators(destino + "/" + subcarpeta + "/");
  if (platform::MakeFolderPath(carpeta) != 0)
    throw OrbalineError("Error: no he podido crear la carpeta [" + carpeta + "]");
  // Track numbers are added to primero, so new tracks are numbered after the MP3 files already in
  // the folder.
  const int primero = audio::RenumerarMp3(carpeta, ajustes.NNumNombreMP3);
  const std::string titulo_corto = daisy::TituloCorto(resultado.titulo);
  const std::vector<daisy::Pista> pistas = daisy::PlanPistas(libro.clips, ajustes.NivelPistasDaisy, resultado.titulo);

  std::vector<std::string> recortados, ilegibles;
  std::vector<std::string> no_escritos;
  auto work = [&] {
    // Each file is probed once, however many clips play it. A failed probe is cached as an empty
    // optional, so that file is neither probed again nor read.
    std::map<std::string, std::optional<audio::PcmFormat>> formats;
    auto format_of = [&](const std::string& path) -> const std::optional<audio::PcmFormat>& {
      auto it = formats.find(path);
      if (it == formats.end()) it = formats.emplace(path, audio::ClipReader::Probe(path)).first;
      return it->second;
    };
    audio::ClipReader reader;
    EncoderThread encoder;
    for (const daisy::Pista& pista : pistas) {
      // The track's form: its first readable file's rate and channels, the
      // highest bit rate among its files.
      std::optional<audio::PcmFormat> form;
      for (const daisy::ClipDaisy& clip : pista.clips) {
        const auto& f = format_of(files.Resolve(clip.sod));
        if (!f) continue;
        // The first readable file sets the rate and channels, and kbps keeps the highest: files at
        // 64 and 96 kbps give a 96 kbps track.
        if (!form) form = f;
        form->kbps = std::max(form->kbps, f->kbps);
      }
      // A track whose files can none be probed gets no file at all.
      if (!form) continue;
      // Anything other than stereo is written as mono. The reader converts every clip to this rate
      // and channel count, so all of a track's clips match the format given to Open.
      const int channels = form->channels == 2 ? 2 : 1;
      reader.SetOutput(form->rate, channels);
      // Example: track 1 with primero 0, four digits and the heading "Part 1" gives "0001 - Part
      // 1".
      std::string parte = audio::NumeroRelleno(pista.numero + primero, ajustes.NNumNombreMP3) + " - " +
                          Cut(daisy::NombreDeCarpeta(pista.titulo));
      if (ajustes.TextoEnNombreMP3) parte = titulo_corto + " - " + parte;
      // A form with no bit rate falls back to kKbpsDeWav.
      Item open{Item::kOpen, {}, carpeta + parte + ".mp3", form->rate, channels, form->kbps > 0 ? form->kbps : kKbpsDeWav, {}};
      open.tags = {pista.titulo, resultado.titulo, pista.numero};
      encoder.Push(std::move(open));
      for (const daisy::ClipDaisy& clip : pista.clips) {
        const std::string path = files.Resolve(clip.sod);
        if (!format_of(path)) {
          // An unreadable file is named once, however many clips refer to it.
          if (std::find(ilegibles.begin(), ilegibles.end(), clip.sod) == ilegibles.end()) ilegibles.push_back(clip.sod);
          continue;
        }
        // The callback copies each block into its own vector before queuing it; Push can block
        // here until the encoder catches up.
        const auto result = reader.Read(path, clip.begin_us, clip.end_us, [&](const int16_t* samples, size_t frames) {
          Item item{Item::kSamples, {samples, samples + frames * channels}, {}, 0, channels, 0, {}};
          encoder.Push(std::move(item));
        });
        // kClamped means the clip ran past the end of its file and was cut there; it is named with
        // its times, e.g. "audio.wav 1.500-4.000 s".
        if (result == audio::ClipReader::Result::kClamped)
          recortados.push_back(clip.sod + " " + Seconds(clip.begin_us) + "-" + Seconds(clip.end_us) + " s");
        else if (result == audio::ClipReader::Result::kFailed &&
                 std::find(ilegibles.begin(), ilegibles.end(), clip.sod) == ilegibles.end())
          ilegibles.push_back(clip.sod);
      }
      encoder.Push(Item{Item::kClose, {}, {}, 0, channels, 0, {}});
    }
    // Finish joins the encoder inside the work, so every track is on disk before the waiter
    // returns.
    no_escritos = encoder.Finish();
  };
  // The button shows "Cortando clips" while the work runs and is then set back to the convert
  // caption.
  if (servicios.caption_boton) servicios.caption_boton("Cortando clips");
  if (servicios.waiter) servicios.waiter->Run(work);
  else work();
  if (servicios.caption_boton) servicios.caption_boton(daisy::kCaptionConvertir);

  if (!recortados.empty()) resultado.mensajes.push_back(MensajeClipsRecortados(recortados));
  // Missing SMIL files are listed before missing audio files, in one message.
  std::vector<std::string> ausentes = libro.missing_smil;
  ausentes.insert(ausentes.end(), libro.missing_audio.begin(), libro.missing_audio.end());
  if (!ausentes.empty()) resultado.mensajes.push_back(MensajeArchivosAusentes(ausentes));
  if (!ilegibles.empty())
    resultado.mensajes.push_back("No se han podido leer estos archivos de sonido del libro DAISY:\r\n" + Lines(ilegibles));
  if (!no_escritos.empty())
    resultado.mensajes.push_back("No se han podido escribir estas pistas:\r\n" + Lines(no_escritos));
  return resultado;
}

}  // namespace app
