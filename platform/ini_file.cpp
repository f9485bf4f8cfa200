/*
 * Parses INI text into classified lines, answers lookups on them that ignore letter case, edits
 * them in place and writes them back byte for byte. IniText keeps one Line per input line with its
 * raw bytes, so Bytes() reproduces every line it did not edit; Classify and Fold decide which
 * lines count as sections or keys and how names match. IniFile holds a list of pending operations.
 * View() caches the parsed file keyed on a stat stamp and replays the operations over it, and
 * Flush() replays them again over a fresh read before replacing the file.
 */
#include "platform/ini_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "platform/atomic_file.h"
#include "platform/codepage.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Lower case of the letters a settings name can hold in practice (ASCII and
// the Latin letters of Windows-1252); other characters stay as they are.
// Names are valid UTF-8 here (lines that are not never become names).
std::string Fold(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  // Walks by UTF-8 sequence: the lead byte gives the length, and only two-byte sequences, which
  // hold U+0080 to U+07FF, are decoded and folded; three- and four-byte ones are copied unchanged.
  for (size_t i = 0; i < name.size();) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : static_cast<char>(c);
      ++i;
      continue;
    }
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // A two-byte lead at the very end, with its continuation byte missing, is copied as it stands;
    // substr clamps at the end of the name.
    if (length != 2 || i + 1 >= name.size()) {
      out.append(name.substr(i, length));
      i += length;
      continue;
    }
    // Example: "É" is C3 89, so cp = (0x03 << 6) | 0x09 = 0xC9, which the first branch turns into
    // 0xE9, "é". U+00D7 has no lower case and is skipped; the other branches map U+0160, U+0152,
    // U+017D and U+0178 to their lower-case letters.
    char32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3F);
    if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) ) cp += 0x20;
    else if (cp == 0x160 || cp == 0x152 || cp == 0x17D) cp += 1;
    else if (cp == 0x178) cp = 0xFF;
    AppendUtf8(out, cp);
    i += 2;
  }
  return out;
}

// The explicit length 3 keeps the NUL in the set; a plain literal would end at it.
bool HasBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

// Trim only decides whether the name is blank; the untrimmed text is tested for breaks, "]" and
// UTF-8 because Set trims it afterwards.
bool IsWritableSection(std::string_view section) {
  return !Trim(section).empty() && !HasBreakOrNul(section) &&
         section.find(']') == std::string_view::npos && IsValidUtf8(section) &&
         section.size() < kMaxIniLineBytes;
}

// A key starting with "[" would read back as a section line and one starting with ";" as a
// comment. The check looks at the trimmed key because Classify trims before looking at the first
// character.
bool IsWritableKey(std::string_view key) {
  std::string_view trimmed = Trim(key);
  return !trimmed.empty() && !HasBreakOrNul(key) && key.find('=') == std::string_view::npos &&
         trimmed.front() != '[' && trimmed.front() != ';' && IsValidUtf8(key) &&
         key.size() < kMaxIniLineBytes;
}

// Values may be empty or hold "=", "[" or ";", since Classify splits at the first "=" and keeps
// the rest whole.
bool IsWritableValue(std::string_view value) {
  return !HasBreakOrNul(value) && IsValidUtf8(value) && value.size() < kMaxIniLineBytes;
}

// --- IniText -------------------------------------------------------------

IniText::IniText(std::string_view bytes) {
  // The byte order mark is set aside so Bytes() can write it back; it never becomes part of the
  // first line's name.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, 3) == kBom) {
    bom_ = kBom;
    bytes.remove_prefix(3);
  }
  bool first = true;
  // Splits on "\n" only. A final "\n" yields no empty last line, so "a\n" is one line and Bytes()
  // gives back "a\n".
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // A line keeps its own CR; new lines follow the file's first line.
    if (first && end != std::string_view::npos) crlf_ = !line.empty() && line.back() == '\r';
    first = false;
    std::string raw(line);
    if (end == std::string_view::npos && crlf_) raw += '\r';  // the missing end, in style
    lines_.push_back(Classify(std::move(raw)));
  }
}

// Each check runs on a view, and raw is not altered, so a line left as kOther is written back
// exactly. Only one trailing CR is dropped before parsing; a CR elsewhere makes the line junk.
IniText::Line IniText::Classify(std::string raw) {
  Line line;
  line.raw = std::move(raw);
  std::string_view text = line.raw;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.size() > kMaxIniLineBytes || HasBreakOrNul(text) || !IsValidUtf8(text)) return line;
  text = Trim(text);
  if (text.empty() || text.front() == ';') return line;
  // Text after the first "]" is ignored, so "[A] x" is section "A". A line with "[" but no "]"
  // stays junk, and the keys after it belong to the section above it.
  if (text.front() == '[') {
    size_t close = text.find(']');
    if (close == std::string_view::npos) return line;
    line.kind = Kind::kSection;
    line.name = Trim(text.substr(1, close - 1));
  } else {
    // The key ends at the first "=", so "Igual=a=b" gives key "Igual" and value "a=b"; an empty
    // key such as "=x" leaves the line junk.
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) return line;
    std::string_view key = Trim(text.substr(0, equals));
    if (key.empty()) return line;
    line.kind = Kind::kKey;
    line.name = key;
    line.value = Trim(text.substr(equals + 1));
  }
  // Only sections and keys get a fold; other lines keep it empty and are passed over by kind
  // before any fold is compared.
  line.fold = Fold(line.name);
  return line;
}

size_t IniText::FindSection(const std::string& folded) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && lines_[i].fold == folded) return i;
  }
  return std::string::npos;
}

size_t IniText::SectionEnd(size_t start) const {
  // Starts past the header and stops at the next section line or the end, so comments, blank lines
  // and junk between two sections count as part of the first.
  size_t i = start + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::kSection) ++i;
  return i;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  // Only the first section of that name is searched; keys under a later header with the same
  // folded name are not seen, which is what makes the first one win.
  size_t start = FindSection(Fold(Trim(section)));
  if (start == std::string::npos) return std::nullopt;
  std::string folded = Fold(Trim(key));
  for (size_t i = start + 1, end = SectionEnd(start); i < end; ++i) {
    if (lines_[i].kind == Kind::kKey && lines_[i].fold == folded) return lines_[i].value;
  }
  return std::nullopt;
}

std::vector<std::string> IniText::Sections() const {
  std::vector<std::string> names;
  // seen holds folded names so "Varios" and "varios" count once, while names keeps the spelling
  // found first.
  std::unordered_set<std::string> seen;
  for (const Line& line : lines_) {
    if (line.kind == Kind::kSection && seen.insert(line.fold).second) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string> IniText::Keys(std::string_view section) const {
  std::vector<std::string> names;
  size_t start = FindSection(Fold(Trim(section)));
  if (start == std::string::npos) return names;
  std::unordered_set<std::string> seen;
  for (size_t i = start + 1, end = SectionEnd(start); i < end; ++i) {
    if (lines_[i].kind == Kind::kKey && seen.insert(lines_[i].fold).second) {
      names.push_back(lines_[i].name);
    }
  }
  return names;
}

bool IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  // Validation runs before trimming, so a refused write leaves the text untouched.
  if (!IsWritableSection(section) || !IsWritableKey(key) || !IsWritableValue(value)) return false;
  section = Trim(section);
  key = Trim(key);
  size_t start = FindSection(Fold(section));
  if (start == std::string::npos) {
    // A blank line sets the new section apart.
    if (!lines_.empty() && Trim(lines_.back().raw).find_first_not_of('\r') != std::string::npos) {
      // The check ignores blanks and a CR, so a last line of "\r" counts as blank and gets no
      // second blank line after it.
      lines_.push_back(NewLine(""));
    }
    lines_.push_back(NewLine("[" + std::string(section) + "]"));
    lines_.push_back(NewLine(std::string(key) + "=" + std::string(value)));
    return true;
  }
  std::string folded = Fold(key);
  // With no key lines the new key goes right after the header; otherwise it goes after the last
  // key, ahead of trailing comments and blank lines.
  size_t insert_at = start + 1;
  for (size_t i = start + 1, end = SectionEnd(start); i < end; ++i) {
    if (lines_[i].kind != Kind::kKey) continue;
    if (lines_[i].fold == folded) {
      // One entry, whatever the spelling: the file's spelling of the key stays.
      if (lines_[i].value != value) lines_[i] = NewLine(lines_[i].name + "=" + std::string(value));
      // An equal value leaves the line as it was, keeping its spacing, and still counts as
      // success.
      return true;
    }
    insert_at = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at),
                NewLine(std::string(key) + "=" + std::string(value)));
  return true;
}

void IniText::EraseKey(std::string_view section, std::string_view key) {
  size_t start = FindSection(Fold(Trim(section)));
  if (start == std::string::npos) return;
  std::string folded = Fold(Trim(key));
  size_t end = SectionEnd(start);
  // Walks backwards so erasing a line does not shift the indices still to be visited; end stays
  // valid because only lines before it are removed.
  for (size_t i = end; i-- > start + 1;) {
    if (lines_[i].kind == Kind::kKey && lines_[i].fold == folded) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void IniText::EraseSection(std::string_view section) {
  std::string folded = Fold(Trim(section));
  // Each pass removes the header and every line up to the next section, comments and blank lines
  // included. It then searches again until no section of that name is left.
  for (size_t start; (start = FindSection(folded)) != std::string::npos;) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(start),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(start)));
  }
}

IniText::Line IniText::NewLine(std::string text) const {
  // The CR is added before Classify, which strips it again for parsing, so raw carries the
  // line-end style of the file.
  if (crlf_) text += '\r';
  return Classify(std::move(text));
}

std::string IniText::Bytes() const {
  // Every line, the last too, gets "\n"; in CR LF style its raw already ends in CR.
  std::string out = bom_;
  for (const Line& line : lines_) {
    out += line.raw;
    out += '\n';
  }
  return out;
}

// --- IniFile -------------------------------------------------------------

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniFile::~IniFile() { Flush(); }

IniFile::Stamp IniFile::StampNow() const {
  struct stat st;
  // A path that stat cannot reach gives a stamp with exists false, equal to any other such stamp,
  // so repeated reads of a missing file stay cached.
  if (::stat(path_.c_str(), &st) != 0) return {};
  // Device, inode, size and nanosecond mtime together change when the file is replaced under a new
  // inode or rewritten in place.
  return {true, st.st_dev, st.st_ino, st.st_size,
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

const IniText& IniFile::View() const {
  Stamp now = StampNow();
  // The cache is reused only while the stamp matches; after another accessor flushes, the new
  // stamp forces a re-read.
  if (loaded_ && now == stamp_) return view_;
  std::string content;
  // A file that cannot be read reads as empty: every value takes its default.
  if (now.exists && ReadWholeFile(path_, content) != 0) content.clear();
  // The held operations are replayed in order over the fresh content, so reads show this
  // accessor's writes on top of what others wrote.
  view_ = IniText(content);
  for (const Op& op : ops_) Apply(op, view_);
  stamp_ = now;
  loaded_ = true;
  return view_;
}

void IniFile::Apply(const Op& op, IniText& text) {
  switch (op.type) {
    case Op::kSet: text.Set(op.section, op.key, op.value); break;
    case Op::kEraseKey: text.EraseKey(op.section, op.key); break;
    case Op::kEraseSection: text.EraseSection(op.section); break;
  }
}

bool IniFile::Hold(Op op) {
  // Only sets are validated; erase operations are held as given.
  if (op.type == Op::kSet) {
    if (!IsWritableSection(op.section) || !IsWritableKey(op.key) || !IsWritableValue(op.value)) {
      return false;
    }
  }
  // View() first brings the cache up to date; the operation then goes straight onto it, so the
  // next read sees the write while the stamp still matches and no re-read happens.
  View();
  Apply(op, view_);
  ops_.push_back(std::move(op));
  return true;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  std::optional<std::string> value = View().Value(section, key);
  return value ? *value : std::string(default_value);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key,
                         int default_value) const {
  std::optional<std::string> value = View().Value(section, key);
  if (!value) return default_value;
  std::string_view digits = *value;
  // from_chars rejects a leading "+", so it is dropped first; a "-" is handled by from_chars
  // itself.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int result = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
  // The value must be consumed whole and fit in int. "12a" and "0x10" stop early, "99999999999" is
  // out of range and "" is empty, and each of these gives the default.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    return default_value;
  }
  return result;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  // The default goes in as 1 or 0, so a value that is not an integer returns the default
  // unchanged, and "2" reads as true.
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return View().Value(section, key).has_value();
}

std::vector<std::string> IniFile::ReadSections() const { return View().Sections(); }

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  return View().Keys(section);
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return Hold({Op::kSet, std::string(section), std::string(key), std::string(value)});
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseKey(std::string_view section, std::string_view key) {
  Hold({Op::kEraseKey, std::string(section), std::string(key), {}});
}

void IniFile::EraseSection(std::string_view section) {
  Hold({Op::kEraseSection, std::string(section), {}, {}});
}

void IniFile::Discard() {
  // Clearing loaded_ forces the next read to parse the file again without the dropped operations.
  ops_.clear();
  loaded_ = false;
}

int IniFile::Flush() {
  // With nothing held there is no read and no write, so an accessor that only read neither touches
  // nor creates the file.
  if (ops_.empty()) return 0;
  std::string content;
  // The file is read again here rather than taken from the cache, so writes flushed by others
  // since the last read are kept.
  int error = ReadWholeFile(path_, content);
  if (error == ENOENT) {
    content.clear();
    // The file is created on the first write, with its folder.
    std::error_code ec;
    // ec is not checked; the result of ReplaceFile below is what Flush returns.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  } else if (error != 0) {
    return error;  // never replace a file whose content could not be read
  }
  IniText text(content);
  for (const Op& op : ops_) Apply(op, text);
  std::string bytes = text.Bytes();
  // When the operations leave an existing file's bytes unchanged it is not rewritten, yet the held
  // list is cleared; the cache stays valid because the stamp is unchanged.
  if (error == 0 && bytes == content) {
    ops_.clear();
    return 0;
  }
  error = ReplaceFile(path_, bytes);
  // On failure ops_ stays as it is: the writes remain held, still visible in the cache, and the
  // next Flush retries them.
  if (error == 0) {
    ops_.clear();
    loaded_ = false;
  }
  return error;
}

}  // namespace platform
