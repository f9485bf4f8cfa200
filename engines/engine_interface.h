/* The contract between the speech library and a language engine module.
 *
 * A module is a shared object exporting `getObject`. Called with
 * ENGINE_OBJECT_INTERFACE and the address of a pointer, it creates a new,
 * independent engine and stores its interface there (0 = success). Every call
 * creates another engine; each is freed by its own `release`.
 *
 * The interface is a pointer to a table of operations. The table's members sit
 * at fixed slot numbers (slot n at offset n pointers); slots this contract does
 * not use are filled with an operation that answers ENGINE_NOT_SUPPORTED, so a
 * table never holds a null pointer. Every operation receives the interface
 * pointer first. Results are ints, 0 = success, unless said otherwise.
 *
 * Life of an engine: getObject -> initialize -> (register callbacks, send
 * annotations, start, abort switch 0) -> take text / annotations ... ->
 * terminate -> release.
 *
 * Text. Text is Windows-1252 bytes, zero-terminated. The library escapes its
 * special bytes; the engine decodes these forms, each standing for the one
 * character in the middle:  \[  \`  \|  \\^ (a caret)  \\\\ (one backslash);
 * a backslash followed by any other byte stands for that byte. A backquote
 * that is not escaped starts an annotation (below), which the engine applies
 * at its place in the text and never speaks.
 *
 * Positions and consumed counts. The engine counts its input in characters:
 * one per byte of text, one per escape form, plus one implied blank after each
 * piece of text that does not end with a blank. A position is this running
 * count since the engine was started or last aborted. The consumed callback
 * reports how many further characters have been spoken (increments, never a
 * running total); once a piece of text has been fully spoken, its whole
 * count has been reported.
 *
 * Annotations (take_annotation, or inside text): a backquote, a lower-case
 * code and a number, several separated by blanks, e.g. "`v1 `ts0 `da1 `ty1
 * `pp1". Codes: v1..v8 (preset voice), ts 0..3, ty 0..1, da 0..1, pp 0..1,
 * vg 0..1, vh vb vf vr vy vv 0..100, vs 0..250, esr0 / esr1 (output at 8000 /
 * 11025 Hz), espr1 / espr0 (phoneme text instead of samples / samples again).
 * Each item the engine adopts is reported through the item callback with its
 * number below and the value adopted (clamped into its range). The empty
 * annotation "" means "end of input for now": all text taken so far is
 * spoken, every pending marker is reported, and only then does it return.
 *
 * Threads. The operations of one engine are called from one thread at a time,
 * except set_abort, which may be called from any thread at any moment and
 * makes a running synthesis return promptly, and the dictionary operations
 * (27..36), which one other thread may call while the engine speaks: what
 * they change applies to the text not yet being spoken. Callbacks run on the thread that
 * called the operation (the engine speaks inside take_text and
 * take_annotation); from inside a callback only insert_marker,
 * insert_marker_at and set_abort may be called.
 */
#ifndef ORB_ENGINES_ENGINE_INTERFACE_H
#define ORB_ENGINES_ENGINE_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ENGINE_ENTRY_POINT "getObject"
#define ENGINE_OBJECT_INTERFACE 2
#define ENGINE_NOT_SUPPORTED (-1)
#define ENGINE_DICTIONARY_VOLUMES 3

/* Items reported through the item callback (and kept by the library). */
enum EngineItem {
  ENGINE_ITEM_TS = 0,
  ENGINE_ITEM_TY = 1,
  ENGINE_ITEM_LANGUAGE = 2,
  ENGINE_ITEM_DA = 3,
  ENGINE_ITEM_SWITCH = 4,
  ENGINE_ITEM_VG = 5,
  ENGINE_ITEM_VH = 6,
  ENGINE_ITEM_VB = 7,
  ENGINE_ITEM_VF = 8,
  ENGINE_ITEM_VR = 9,
  ENGINE_ITEM_VY = 10,
  ENGINE_ITEM_VS = 11,
  ENGINE_ITEM_VV = 12,
  ENGINE_ITEM_PP = 13,
  ENGINE_ITEM_COUNT = 14
};

/* A phoneme due at a text position. `key` is the phoneme's symbol, up to four
 * characters read as a little-endian 32-bit number (the key of the library's
 * phoneme tables); `symbol` is the engine's whole mnemonic, zero-terminated.
 * The record is valid only during the callback: copy it. */
typedef struct EnginePhonemeRecord {
  uint32_t key;
  char symbol[12];
} EnginePhonemeRecord;

typedef struct EngineInterface EngineInterface;

/* count samples, each a 32-bit slot whose low 16 bits are the sample. */
typedef void (*EngineSamplesFn)(int count, const int32_t* samples, void* data);
typedef void (*EngineConsumedFn)(int count, void* data);
typedef void (*EngineMarkerFn)(int32_t marker, void* data);
typedef void (*EnginePhonemeFn)(const EnginePhonemeRecord* record, uint32_t position,
                                void* data);
typedef void (*EngineItemFn)(int item, int32_t value, void* data);

typedef int (*EngineUnusedSlot)(EngineInterface* self);

typedef struct EngineOperations {
  EngineUnusedSlot unused0;                                            /* 0 */
  EngineUnusedSlot unused1;                                            /* 1 */
  int (*release)(EngineInterface* self);                               /* 2 */
  /* Non-zero: the engine cannot be used (only terminate and release then). */
  int (*initialize)(EngineInterface* self);                            /* 3 */
  EngineUnusedSlot unused4;                                            /* 4 */
  /* Speaks the text (see above); non-zero = refused, nothing of it spoken. */
  int (*take_text)(EngineInterface* self, const char* text);           /* 5 */
  /* Applies annotations; "" flushes (see above). Non-zero = refused. */
  int (*take_annotation)(EngineInterface* self, const char* text);     /* 6 */
  EngineUnusedSlot unused7;                                            /* 7 */
  EngineUnusedSlot unused8;                                            /* 8 */
  /* Moves up to `room` bytes of pending phoneme text into `buffer` (not
   * zero-terminated) and stores how many in *written. */
  int (*read_phonemes)(EngineInterface* self, char* buffer, int room,
                       int* written);                                  /* 9 */
  EngineUnusedSlot unused10;                                           /* 10 */
  /* 1: discard all work in progress: a running synthesis stops, pending
   * markers and phoneme text are dropped, positions start again at 0, and
   * text taken until the switch returns to 0 is dropped (answered with 0).
   * 0: normal work. Callable from any thread. */
  int (*set_abort)(EngineInterface* self, int flag);                   /* 11 */
  int (*start)(EngineInterface* self);                                 /* 12 */
  EngineUnusedSlot unused13;                                           /* 13 */
  EngineUnusedSlot unused14;                                           /* 14 */
  EngineUnusedSlot unused15;                                           /* 15 */
  EngineUnusedSlot unused16;                                           /* 16 */
  int (*set_samples_callback)(EngineInterface* self, EngineSamplesFn fn,
                              void* data);                             /* 17 */
  EngineUnusedSlot unused18;                                           /* 18 */
  /* fn may be null: consumed counts are then not reported. */
  int (*set_consumed_callback)(EngineInterface* self, EngineConsumedFn fn,
                               void* data);                            /* 19 */
  int (*set_marker_callback)(EngineInterface* self, EngineMarkerFn fn,
                             void* data);                              /* 20 */
  int (*set_phoneme_callback)(EngineInterface* self, EnginePhonemeFn fn,
                              void* data);                             /* 21 */
  int (*set_item_callback)(EngineInterface* self, EngineItemFn fn,
                           void* data);                                /* 22 */
  /* Reports `marker` once everything taken so far has been spoken. */
  int (*insert_marker)(EngineInterface* self, int32_t marker);         /* 23 */
  /* Reports `marker` when speech reaches `position` (at once, in order, if
   * it has already been passed; at the latest on the next flush). */
  int (*insert_marker_at)(EngineInterface* self, int32_t marker,
                          uint32_t position);                          /* 24 */
  int (*set_engine_switch)(EngineInterface* self, int32_t value);      /* 25 */
  int (*terminate)(EngineInterface* self);                             /* 26 */
  /* Dictionaries: ids are non-zero; volumes 0..2. */
  int (*new_dictionary)(EngineInterface* self); /* id, 0 = failure */  /* 27 */
  EngineUnusedSlot unused28;                                           /* 28 */
  /* id 0: no dictionary is active. */
  int (*activate_dictionary)(EngineInterface* self, int id);           /* 29 */
  int (*delete_dictionary)(EngineInterface* self, int id);             /* 30 */
  int (*load_dictionary)(EngineInterface* self, int id, int volume,
                         const char* file);                            /* 31 */
  int (*save_dictionary)(EngineInterface* self, int id, int volume,
                         const char* file);                            /* 32 */
  /* A null translation removes the entry. */
  int (*update_dictionary)(EngineInterface* self, int id, int volume,
                           const char* key, const char* translation);  /* 33 */
  /* Texts stay valid until the next call of the same operation. Non-zero
   * and both out pointers null when there is no (further) entry. */
  int (*first_entry)(EngineInterface* self, int id, int volume,
                     const char** key, const char** translation);      /* 34 */
  int (*next_entry)(EngineInterface* self, int id, int volume,
                    const char** key, const char** translation);       /* 35 */
  /* The translation of `key`, or null; valid until the next lookup. */
  const char* (*lookup)(EngineInterface* self, int id, int volume,
                        const char* key);                              /* 36 */
} EngineOperations;

struct EngineInterface {
  const EngineOperations* operations;
};

typedef int (*EngineGetObjectFn)(int which, EngineInterface** out);

#define ENGINE_SLOT_OFFSET(n) ((size_t)(n) * sizeof(void (*)(void)))

#ifdef __cplusplus
static_assert(offsetof(EngineOperations, take_text) == ENGINE_SLOT_OFFSET(5), "slot 5");
static_assert(offsetof(EngineOperations, set_abort) == ENGINE_SLOT_OFFSET(11), "slot 11");
static_assert(offsetof(EngineOperations, set_samples_callback) == ENGINE_SLOT_OFFSET(17),
              "slot 17");
static_assert(offsetof(EngineOperations, insert_marker_at) == ENGINE_SLOT_OFFSET(24), "slot 24");
static_assert(offsetof(EngineOperations, lookup) == ENGINE_SLOT_OFFSET(36), "slot 36");
#else
_Static_assert(offsetof(EngineOperations, take_text) == ENGINE_SLOT_OFFSET(5), "slot 5");
_Static_assert(offsetof(EngineOperations, lookup) == ENGINE_SLOT_OFFSET(36), "slot 36");
#endif

#ifdef __cplusplus
}
#endif

#endif /* ORB_ENGINES_ENGINE_INTERFACE_H */
