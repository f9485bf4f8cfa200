/*
 * Reads the audio clips of one SMIL file by a depth-first walk of its XML tree: ReadSmilClips
 * parses the bytes and starts Walk at the root, and Walk appends each audio element that has a src
 * to the one shared SmilClips.
 */
#include "daisy/smil_clips.h"

#include "daisy/clock.h"
#include "daisy/xml_tree.h"

namespace daisy {
namespace {

constexpr int kMaxNesting = 200;

std::optional<long long> Clock(const xmlNode* node, const char* name, const char* old_name) {
  std::string value;
  if (!ReadAttribute(node, name, value) && !ReadAttribute(node, old_name, value)) return std::nullopt;
  return ParseClockMicros(value);
}

void Walk(const xmlNode* node, SmilClips& out, int depth) {
  if (depth > kMaxNesting) return;
  for (const xmlNode* n = node->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    std::string id;
    // Recorded before this element's clip is pushed, so the id maps to the index that clip, or the
    // next one, will take; try_emplace keeps the first mapping of a duplicate id.
    if (ReadAttribute(n, "id", id) && !id.empty()) out.ids.try_emplace(id, out.clips.size());
    if (IsElement(n, "audio")) {
      SmilClip clip;
      clip.src = AttributeOr(n, "src");
      if (clip.src.empty()) continue;
      clip.begin_us = Clock(n, "clipBegin", "clip-begin").value_or(0);
      clip.end_us = Clock(n, "clipEnd", "clip-end").value_or(-1);
      out.clips.push_back(std::move(clip));
      continue;
    }
    Walk(n, out, depth + 1);
  }
}

}  // namespace

SmilClips ReadSmilClips(std::string_view bytes) {
  SmilClips out;
  const XmlTree doc = ParseXmlTree(bytes);
  if (!doc) return out;
  out.valid = true;
  Walk(xmlDocGetRootElement(doc.get()), out, 0);
  return out;
}

}  // namespace daisy
