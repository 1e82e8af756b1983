#pragma once

// Replaces the program's operator new with one that counts, for a program
// that measures heap allocations. Include it in one source file of that
// program only. With OUTPOST_ALLOCATION_SITES set, each counted allocation's
// call stack is kept and PrintAllocationSites lists them, most frequent first
// (addresses inside their files, for addr2line -f -C -e FILE).
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace counting_new {

inline std::atomic<uint64_t> allocations{0};

struct Site {
  void* frames[10];
  int depth;
  uint64_t count;
};
constexpr int kMaxSites = 512;
inline Site sites[kMaxSites];
inline int siteCount = 0;
inline bool recording = false;
inline thread_local bool inHook = false;

// Starts keeping call stacks when the variable asks for it.
inline void RecordSites() { recording = std::getenv("OUTPOST_ALLOCATION_SITES") != nullptr; }

inline void Record() {
  if (!recording || inHook) return;
  inHook = true;
  void* frames[12];
  const int depth = ::backtrace(frames, 12) - 2;
  Site* site = nullptr;
  for (int i = 0; i < siteCount && !site; ++i) {
    if (sites[i].depth == depth && std::memcmp(sites[i].frames, frames + 2, sizeof(void*) * static_cast<size_t>(depth)) == 0) site = &sites[i];
  }
  if (!site && siteCount < kMaxSites) {
    site = &sites[siteCount++];
    std::memcpy(site->frames, frames + 2, sizeof(void*) * static_cast<size_t>(depth));
    site->depth = depth;
    site->count = 0;
  }
  if (site) site->count += 1;
  inHook = false;
}

inline void PrintAllocationSites() {
  recording = false;
  std::sort(sites, sites + siteCount, [](const Site& a, const Site& b) { return a.count > b.count; });
  for (int i = 0; i < siteCount; ++i) {
    std::fprintf(stderr, "%llu allocations at\n", static_cast<unsigned long long>(sites[i].count));
    for (int f = 0; f < sites[i].depth; ++f) {
      Dl_info info{};
      ::dladdr(sites[i].frames[f], &info);
      const auto offset = reinterpret_cast<uintptr_t>(sites[i].frames[f]) - reinterpret_cast<uintptr_t>(info.dli_fbase);
      std::fprintf(stderr, "  %s 0x%llx\n", info.dli_fname ? info.dli_fname : "?", static_cast<unsigned long long>(offset - 1));
    }
  }
}

}  // namespace counting_new

// The compiler sees malloc behind this new and free behind its delete, and
// would take the pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  counting_new::allocations.fetch_add(1, std::memory_order_relaxed);
  counting_new::Record();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
