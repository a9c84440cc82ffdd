/*
 * Maps a module as data, so none of its code runs, and reads its strings; one that failed to load
 * gives empty texts.
 */
#include "tests/e2e/resource_texts.h"

namespace vsflip::e2e {

ResourceTexts::ResourceTexts(const std::string& modulePath)
    : m_module(LoadLibraryExA(modulePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}

ResourceTexts::~ResourceTexts() {
  if (m_module) FreeLibrary(m_module);
}

std::string ResourceTexts::Text(UINT id) const {
  // LoadStringA cuts longer strings to 4095 bytes.
  char text[4096] = {};
  int length = m_module ? LoadStringA(m_module, id, text, sizeof text) : 0;
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace vsflip::e2e
