// Arbitrary bytes as the archive of one of the 3D engine's typed lists (the
// first byte chooses which), read either as the archive itself or as its
// "Items" text (the second byte chooses).  A corrupt archive raises the
// engine's error (a std::runtime_error); nothing may crash, allocate beyond
// what the bytes hold, or fail an assertion, and the list keeps Count within
// Capacity.  What is read writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "gl/core/vector_lists.h"

using namespace gl;

namespace {

std::unique_ptr<T3DBaseList> MakeList(uint8_t choice) {
  switch (choice % 10) {
    case 0: return std::make_unique<T3DAffineVectorList>();
    case 1: return std::make_unique<T3DVectorList>();
    case 2: return std::make_unique<T3DTexPointList>();
    case 3: return std::make_unique<T3DQuaternionList>();
    case 4: return std::make_unique<T3DIntegerList>();
    case 5: return std::make_unique<T3DSingleList>();
    case 6: return std::make_unique<T3DDoubleList>();
    case 7: return std::make_unique<T3DByteList>();
    case 8: return std::make_unique<T3D4ByteList>();
    default: return std::make_unique<T3DLongWordList>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::unique_ptr<T3DBaseList> list = MakeList(data[0]);
  list->SetCount(3);
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  try {
    if (data[1] & 1) {
      list->ReadItemsData(bytes);
    } else {
      list->LoadFromString(bytes);
    }
  } catch (const std::runtime_error& refusal) {
    // A documented refusal is expected; one without its reason is a fault.
    if (*refusal.what() == '\0') __builtin_trap();
    if (list->Count() > list->Capacity()) __builtin_trap();
    return 0;
  }
  const std::string again = list->SaveToString();
  const std::unique_ptr<T3DBaseList> copy = MakeList(data[0]);
  copy->ReadItemsData(list->WriteItemsData());
  if (copy->SaveToString() != again) __builtin_trap();
  return 0;
}
