#include "tests/e2e/damaged_module.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "tests/framework/localized_resources.h"

namespace vsflip::e2e {
namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

constexpr UINT kStringsPerBlock = 16;

// A resource type or name: a number, or a text kept here since the
// module's own copy goes with its mapping.
class ResourceId {
 public:
  explicit ResourceId(LPCSTR id)
      : m_number(IS_INTRESOURCE(id) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id)) : 0),
        m_text(IS_INTRESOURCE(id) ? "" : id) {}
  LPCSTR Get() const { return m_number ? MAKEINTRESOURCEA(m_number) : m_text.c_str(); }
  bool Is(LPCSTR id) const { return IS_INTRESOURCE(id) ? m_number == reinterpret_cast<ULONG_PTR>(id) : m_text == id; }

 private:
  WORD m_number;
  std::string m_text;
};

struct Resource {
  ResourceId type;
  ResourceId name;
  WORD language;
  std::vector<BYTE> data;
};

BOOL CALLBACK CollectLanguage(HMODULE module, LPCSTR type, LPCSTR name, WORD language, LONG_PTR context) {
  auto* resources = reinterpret_cast<std::vector<Resource>*>(context);
  HRSRC found = FindResourceExA(module, type, name, language);
  const auto* data = found ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
  if (!data) return FALSE;
  resources->push_back({ResourceId(type), ResourceId(name), language,
                        std::vector<BYTE>(data, data + SizeofResource(module, found))});
  return TRUE;
}

BOOL CALLBACK CollectName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR context) {
  return EnumResourceLanguagesA(module, type, name, CollectLanguage, context);
}

BOOL CALLBACK CollectType(HMODULE module, LPSTR type, LONG_PTR context) {
  return EnumResourceNamesA(module, type, CollectName, context);
}

// Every resource of the module in every language, with its data, read while
// the file is mapped: it must be free again before it is rewritten.
std::optional<std::vector<Resource>> ReadResources(const std::string& path) {
  ResourceImage image(path);
  if (!image.Get()) return std::nullopt;
  std::vector<Resource> resources;
  if (!EnumResourceTypesA(image.Get(), CollectType, reinterpret_cast<LONG_PTR>(&resources))) return std::nullopt;
  return resources;
}

// Replaces every resource of the module file by `resources`. Deleting a
// single resource (UpdateResource with no data) is not used: Wine reports
// success and keeps the resource, since it merges the file's own resources
// in only when the update ends. Starting from none and adding back
// everything that stays works on Windows and Wine alike.
AssertionResult WriteResources(const std::string& path, const std::vector<Resource>& resources) {
  HANDLE update = BeginUpdateResourceA(path.c_str(), TRUE);
  if (!update) return AssertionFailure() << "cannot update " << path << ": error " << GetLastError();
  for (const Resource& resource : resources) {
    if (!UpdateResourceA(update, resource.type.Get(), resource.name.Get(), resource.language,
                         const_cast<BYTE*>(resource.data.data()), static_cast<DWORD>(resource.data.size()))) {
      const DWORD error = GetLastError();
      EndUpdateResourceA(update, TRUE);  // leaves the file as it was
      return AssertionFailure() << "cannot put a resource back into " << path << ": error " << error;
    }
  }
  if (!EndUpdateResourceA(update, FALSE)) {
    return AssertionFailure() << "cannot write " << path << ": error " << GetLastError();
  }
  return AssertionSuccess();
}

// A block is sixteen strings, each its length in UTF-16 units followed by
// the units; an empty string is a length of 0 alone. Nothing when the block
// runs short of its sixteen strings.
std::optional<std::vector<BYTE>> WithStringEmptied(const std::vector<BYTE>& bytes, UINT index) {
  std::vector<WCHAR> block(bytes.size() / sizeof(WCHAR));
  std::memcpy(block.data(), bytes.data(), block.size() * sizeof(WCHAR));
  std::vector<WCHAR> result;
  std::size_t at = 0;
  for (UINT i = 0; i < kStringsPerBlock; ++i) {
    if (at >= block.size() || block.size() - at - 1 < block[at]) return std::nullopt;
    const std::size_t next = at + 1 + block[at];
    if (i == index) {
      result.push_back(0);
    } else {
      result.insert(result.end(), block.begin() + static_cast<std::ptrdiff_t>(at),
                    block.begin() + static_cast<std::ptrdiff_t>(next));
    }
    at = next;
  }
  std::vector<BYTE> emptied(result.size() * sizeof(WCHAR));
  std::memcpy(emptied.data(), result.data(), emptied.size());
  return emptied;
}

}  // namespace

ResourceImage::ResourceImage(const std::string& path)
    : m_module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}

ResourceImage::~ResourceImage() {
  if (m_module) FreeLibrary(m_module);
}

AssertionResult RemoveResource(const std::string& path, LPCSTR type, WORD id) {
  std::optional<std::vector<Resource>> resources = ReadResources(path);
  if (!resources) return AssertionFailure() << "cannot read the resources of " << path;
  const auto removed = std::remove_if(resources->begin(), resources->end(), [&](const Resource& resource) {
    return resource.type.Is(type) && resource.name.Is(MAKEINTRESOURCEA(id));
  });
  if (removed == resources->end()) return AssertionFailure() << path << " lacks resource " << id << " already";
  resources->erase(removed, resources->end());
  return WriteResources(path, *resources);
}

AssertionResult RemoveString(const std::string& path, UINT id) {
  std::optional<std::vector<Resource>> resources = ReadResources(path);
  if (!resources) return AssertionFailure() << "cannot read the resources of " << path;
  LPCSTR blockName = MAKEINTRESOURCEA(id / kStringsPerBlock + 1);
  bool found = false;
  for (Resource& resource : *resources) {
    if (!resource.type.Is(RT_STRING) || !resource.name.Is(blockName)) continue;
    std::optional<std::vector<BYTE>> emptied = WithStringEmptied(resource.data, id % kStringsPerBlock);
    if (!emptied) {
      return AssertionFailure() << "string block of " << id << " in language " << test::LanguageName(resource.language)
                                << " is cut short";
    }
    resource.data = std::move(*emptied);
    found = true;
  }
  if (!found) return AssertionFailure() << path << " has no string block for " << id;
  return WriteResources(path, *resources);
}

}  // namespace vsflip::e2e
