/*
 * Tracks a text's annotations into the given mirrors when asked, then hands the whole text to the
 * synthesizer in one call and records the result in the instance.
 */
#include "speech/instance/text_handover.h"

#include <climits>

#include "speech/common/synth_result.h"
#include "speech/params/preset_table.h"
#include "speech/synth/synth_operations.h"

namespace vox {
namespace {

constexpr int kCodeSet = 0;
constexpr int kSynthMode = 0;

}  // namespace

int HandOverText(VoxInstance& instance, std::string text, bool annotations, bool physicalUnits,
                 std::initializer_list<TrackedMirror> mirrors) {
  if (annotations) TrackAnnotations(text, physicalUnits, instance.mirror.Presets(), mirrors);
  // voxAddText2 takes an int length, so a longer text is refused as a bad argument instead of
  // being cut by the cast.
  if (text.size() > INT_MAX) return RecordResult(instance, kSynthBadArgument);
  return RecordResult(instance,
                      voxAddText2(instance.synthesizer, text.data(), static_cast<int>(text.size()),
                                  kCodeSet, annotations, kSynthMode));
}

}  // namespace vox
