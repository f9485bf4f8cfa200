/*
 * Checks and runs a copy, move or delete request in a fixed order: the sources are split and made
 * absolute, masks are expanded and every other source must exist, copy and move get a target each
 * that may not be or lie inside its source, and delete learns per folder whether entries go to the
 * trash. Then one question may be asked, and Perform does the work on the worker thread through
 * the waiter while ProgressShown keeps the progress window up. Any refusal, before or during the
 * work, ends in one error box and a false answer.
 */
#include "app/files/operacion_archivos.h"

#include <cerrno>
#include <map>
#include <optional>
#include <vector>

#include "app/files/error_text.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/trash.h"
#include "platform/volumes.h"

namespace app {
namespace {

// One entry to act on; target is filled only for copy and move, to_trash only for delete.
struct Item {
  std::string path;
  std::string target;     // copy and move: where it goes
  bool to_trash = false;  // delete: with undo
};

// What went wrong, in the reader's words.
struct Refusal {
  std::string text;
};

const char* Verb(int operation) {
  return operation == kCopiar ? "copiar" : operation == kMover ? "mover" : "eliminar";
}

const char* Action(int operation) {
  return operation == kCopiar ? "Copiando" : operation == kMover ? "Moviendo" : "Eliminando";
}

std::string Quoted(const std::string& path) { return "«" + path + "»"; }

// Copying "/o/a.mp3" with cause "x" gives "No se puede copiar «/o/a.mp3»: x.".
std::string CannotText(int operation, const std::string& path, const std::string& cause) {
  return std::string("No se puede ") + Verb(operation) + " " + Quoted(path) + ": " + cause + ".";
}

void ShowError(Dialogs& dialogs, const std::string& text) {
  dialogs.Ask({kOperacionesCaption, text, Buttons::kOk, Icon::kError, Answer::kOk});
}

bool Confirm(Dialogs& dialogs, const std::string& text) {
  return dialogs.Ask({kOperacionesCaption, text, Buttons::kYesNo, Icon::kQuestion, Answer::kYes}) ==
         Answer::kYes;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// The source paths, absolute, without doubled or trailing separators.
std::vector<std::string> SplitSources(std::string_view source) {
  std::vector<std::string> paths;
  while (!source.empty()) {
    // Empty pieces, as from a trailing or doubled zero character, become empty paths and are
    // dropped below.
    const size_t end = source.find('\0');
    std::string path = platform::CollapseSeparators(source.substr(0, end));
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!path.empty()) paths.push_back(platform::MakeAbsolute(path));
  }
  return paths;
}

// Masks become the entries they match; every other source must exist.
std::optional<Refusal> Expand(int operation, const std::vector<std::string>& paths, std::vector<Item>& items) {
  for (const std::string& path : paths) {
    const std::string name = platform::FileNameOf(path);
    // Only the last name may hold a wildcard; a mask matching nothing adds no item.
    if (HasWildcard(name)) {
      const std::string folder = platform::DirectoryOf(path);
      for (const std::string& match : platform::ListMatching(folder, name, true))
        items.push_back({folder + match, "", false});
    } else if (!platform::Exists(path)) {
      // The first missing source refuses the whole request before anything is done.
      return Refusal{CannotText(operation, path, FileErrorCause(ENOENT))};
    } else {
      items.push_back({path, "", false});
    }
  }
  return std::nullopt;
}

std::optional<Refusal> PlanTargets(int operation, const std::string& destination, std::vector<Item>& items) {
  for (Item& item : items) {
    item.target = platform::JoinPath(destination, platform::FileNameOf(item.path));
    // A target outside its source is fine; otherwise the reverse test tells the refusals apart.
    // Copying "/o/libro/parte/01.mp3" into "/o/libro/parte" makes target equal source, so both
    // tests hold; moving "/o/libro" into "/o/libro/parte" gives "/o/libro/parte/libro", inside the
    // source only.
    if (!platform::IsSameOrInside(item.target, item.path)) continue;
    const bool same = platform::IsSameOrInside(item.path, item.target);
    return Refusal{CannotText(operation, item.path,
                              same ? "el origen y el destino son el mismo"
                                   : "la carpeta de destino está dentro de la carpeta de origen")};
  }
  return std::nullopt;
}

// Fixed volumes have a trash; sticks, network and RAM volumes do not.
void PlanDeletion(std::vector<Item>& items) {
  // Drive types are looked up once per folder, since mask matches often share one.
  std::map<std::string, bool> trash_by_folder;
  for (Item& item : items) {
    const std::string folder = platform::DirectoryOf(item.path);
    auto known = trash_by_folder.find(folder);
    if (known == trash_by_folder.end())
      known = trash_by_folder.emplace(folder, platform::DriveTypeOf(folder) == platform::kDriveFixed).first;
    item.to_trash = known->second;
  }
}

bool AskBeforeReplacing(Dialogs& dialogs, const std::string& destination, const std::vector<Item>& items) {
  std::vector<const Item*> existing;
  for (const Item& item : items)
    if (platform::Exists(item.target)) existing.push_back(&item);
  if (existing.empty()) return true;
  if (existing.size() == 1)
    return Confirm(dialogs, "Ya existe " + Quoted(platform::FileNameOf(existing[0]->target)) + " en " +
                                Quoted(destination) + ". ¿Desea reemplazarlo?");
  return Confirm(dialogs, "Ya existen " + std::to_string(existing.size()) + " elementos con el mismo nombre en " +
                              Quoted(destination) + ". ¿Desea reemplazarlos?");
}

bool AskBeforeDeleting(Dialogs& dialogs, const std::vector<Item>& items) {
  bool all_to_trash = true;
  // Trash wording is used only when every item goes there; one item on a stick makes the question
  // say for good.
  for (const Item& item : items) all_to_trash = all_to_trash && item.to_trash;
  const std::string what = items.size() == 1 ? Quoted(items[0].path)
                                             : "estos " + std::to_string(items.size()) + " elementos";
  return Confirm(dialogs, all_to_trash ? "¿Desea enviar " + what + " a la papelera?"
                                       : "¿Desea eliminar definitivamente " + what + "?");
}

// Ends the progress window however the work ended.
class ProgressShown {
 public:
  // Begin in the constructor and End in the destructor, so the window closes even when Run throws.
  ProgressShown(FileProgress& progress, const char* action) : progress_(progress) { progress_.Begin(action); }
  ~ProgressShown() { progress_.End(); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

 private:
  FileProgress& progress_;
};

// Runs on the worker thread; the first failure stops it.
std::optional<Refusal> Perform(int operation, const std::string& destination, const std::vector<Item>& items,
                               FileProgress& progress) {
  int done = 0;
  // One counter across all items, so done keeps rising from 1 over the whole operation.
  const platform::TreeProgress step = [&](const std::string& path) { progress.Step(path, ++done); };
  if (operation != kEliminar) {
    // A nonzero return is an error number; the destination and its parents are made before any
    // item.
    if (const int error = platform::MakeFolderPath(destination))
      return Refusal{"No se puede crear la carpeta " + Quoted(destination) + ": " + FileErrorCause(error) + "."};
  }
  for (const Item& item : items) {
    platform::TreeFailure failure;
    if (operation == kCopiar) {
      failure = platform::CopyTree(item.path, item.target, step);
    } else if (operation == kMover) {
      failure = platform::MoveTree(item.path, item.target, step);
    } else if (item.to_trash) {
      // A trash move reports no paths, so the item counts as one step, only once it succeeded.
      failure = {platform::MoveToTrash(item.path), item.path};
      if (!failure) step(item.path);
    } else {
      failure = platform::RemoveTree(item.path, step);
    }
    // failure.path may name a file deep in the tree or at the target, not just the item.
    if (failure) return Refusal{CannotText(operation, failure.path, FileErrorCause(failure.error))};
  }
  return std::nullopt;
}

}  // namespace

bool OperacionArchivos(const FileOperationServices& services, int operation, std::string_view source,
                       const std::string& destination_given) {
  if (operation != kMover && operation != kEliminar) operation = kCopiar;  // any other number copies
  const bool confirm = !source.starts_with('-');
  if (!confirm) source.remove_prefix(1);
  const std::string destination = platform::CollapseSeparators(destination_given);
  // Absolute after collapsing, so "libros/nuevos" and "" are both refused; delete ignores it.
  if (operation != kEliminar && (destination.empty() || destination.front() != '/')) {
    ShowError(services.dialogs, "No se ha especificado destino");
    return false;
  }

  std::vector<Item> items;
  std::optional<Refusal> refusal = Expand(operation, SplitSources(source), items);
  if (!refusal && operation != kEliminar) refusal = PlanTargets(operation, destination, items);
  if (refusal) {
    ShowError(services.dialogs, refusal->text);
    return false;
  }
  // Only a mask can leave this empty; then nothing is asked and no progress window appears.
  if (items.empty()) return true;
  // Needed even when no question is asked, since Perform reads to_trash.
  if (operation == kEliminar) PlanDeletion(items);

  if (confirm) {
    const bool go = operation == kEliminar ? AskBeforeDeleting(services.dialogs, items)
                                           : AskBeforeReplacing(services.dialogs, destination, items);
    if (!go) return false;
  }

  {
    // The inner scope closes the progress window before any error box is shown.
    ProgressShown shown(services.progress, Action(operation));
    // refusal is written on the worker and read below only after Run has returned.
    services.waiter.Run([&] { refusal = Perform(operation, destination, items, services.progress); });
  }
  if (refusal) {
    ShowError(services.dialogs, refusal->text);
    return false;
  }
  return true;
}

}  // namespace app
