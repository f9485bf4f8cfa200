// File attributes with their Windows numbers, mapped onto Linux: read-only is
// the owner's missing write permission; hidden is a name starting with "." or
// listed in its folder's ".hidden" file; every regular file has the archive
// attribute; there is no system attribute.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

constexpr uint32_t kAttrReadOnly = 0x01;
constexpr uint32_t kAttrHidden = 0x02;
constexpr uint32_t kAttrDirectory = 0x10;
constexpr uint32_t kAttrArchive = 0x20;
constexpr uint32_t kInvalidAttributes = 0xFFFFFFFF;

// The attributes of an existing file or folder; kInvalidAttributes when the
// path does not exist.
uint32_t GetAttributes(const std::string& path);

// Sets read-only and hidden as given (the directory and archive bits follow
// the entry and are ignored). A name starting with "." stays hidden; other
// names are added to or removed from the folder's ".hidden" file. False when
// the path does not exist or a change failed.
bool SetAttributes(const std::string& path, uint32_t attributes);

}  // namespace platform
