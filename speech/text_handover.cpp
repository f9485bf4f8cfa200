/*
 * Hands an instance's text to its synthesizer. Annotations are tracked against the mirror's
 * presets first, then voxAddText2 runs with fixed code set and mode, and each result is recorded
 * on the instance.
 */
#include "speech/text_handover.h"

#include <climits>

#include "speech/preset_table.h"
#include "speech/synth_operations.h"
#include "speech/synth_result.h"

namespace vox {
namespace {

constexpr int kCodeSet = 0;
constexpr int kSynthMode = 0;

}  // namespace

int HandOverText(VoxInstance& instance, std::string text, bool annotations, bool physicalUnits,
                 std::initializer_list<TrackedMirror> mirrors) {
  if (annotations) TrackAnnotations(text, physicalUnits, instance.mirror.Presets(), mirrors);
  // Longer text is refused before the cast to int could truncate its length.
  if (text.size() > INT_MAX) return RecordResult(instance, kSynthBadArgument);
  return RecordResult(instance,
                      voxAddText2(instance.synthesizer, text.data(), static_cast<int>(text.size()),
                                  kCodeSet, annotations, kSynthMode));
}

}  // namespace vox
