// The input dialog's field specification from any bytes: never crashes, and
// whatever it makes can be shown (a list's selection is one of its lines, a
// number lies within its limits and the arrows keep it there).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/dialogs/entry_field.h"
#include "app/dialogs/entry_spec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view value(reinterpret_cast<const char*>(data), size);
  const app::EntrySpec spec = app::ParseEntrySpec(value);
  switch (spec.kind) {
    case app::FieldKind::kList:
      if (spec.items.empty() || spec.index < 0 ||
          spec.index >= static_cast<int>(spec.items.size())) {
        std::abort();
      }
      break;
    case app::FieldKind::kNumber:
      if (spec.min > spec.max || spec.step < 1 || spec.number < spec.min ||
          spec.number > spec.max) {
        std::abort();
      }
      for (int steps : {1, -1, 10, -10}) {
        const int next = app::StepNumber(spec, spec.number, steps);
        if (next < spec.min || next > spec.max) std::abort();
      }
      break;
    case app::FieldKind::kText:
      // Only a value without a specification is shown whole.
      if (!value.starts_with("[") && spec.text != value) std::abort();
      break;
  }
  app::EntryField field(spec);
  field.SetText(value);
  if (app::CountCodePoints(field.text()) > field.MaxLength()) std::abort();
  (void)field.Result();
  return 0;
}
