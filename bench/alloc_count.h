// Counts the heap allocations of the thread that runs the tool: the global
// allocation functions (every form of operator new) and the C allocator that Qt's
// strings and buffers use are replaced by counting ones that hand on to the C
// library. Each thread counts its own, so the virtual sensor's thread does not
// count. Include it in exactly one file of a benchmark program.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace bench {

inline thread_local uint64_t tAllocations = 0;
inline thread_local uint64_t tAllocatedBytes = 0;

// Allocations and bytes asked for by the calling thread so far.
inline uint64_t Allocations() {
  return tAllocations;
}
inline uint64_t AllocatedBytes() {
  return tAllocatedBytes;
}

inline void Count(size_t size) {
  ++tAllocations;
  tAllocatedBytes += size;
}

inline void* NewOrThrow(size_t size, size_t align) {
  Count(size);
  if (size == 0) size = 1;
  void* p = align > alignof(std::max_align_t) ? __libc_memalign(align, size) : __libc_malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

inline void* NewOrNull(size_t size, size_t align) noexcept {
  Count(size);
  if (size == 0) size = 1;
  return align > alignof(std::max_align_t) ? __libc_memalign(align, size) : __libc_malloc(size);
}

}  // namespace bench

extern "C" {
void* malloc(size_t size) {
  bench::Count(size);
  return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
  bench::Count(n * size);
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
  bench::Count(size);
  return __libc_realloc(p, size);
}
void* memalign(size_t align, size_t size) {
  bench::Count(size);
  return __libc_memalign(align, size);
}
void* aligned_alloc(size_t align, size_t size) {
  bench::Count(size);
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size) {
  bench::Count(size);
  void* p = __libc_memalign(align, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) {
  __libc_free(p);
}
}

void* operator new(std::size_t size) {
  return bench::NewOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
  return bench::NewOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return bench::NewOrThrow(size, static_cast<size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return bench::NewOrThrow(size, static_cast<size_t>(align));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return bench::NewOrNull(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return bench::NewOrNull(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return bench::NewOrNull(size, static_cast<size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return bench::NewOrNull(size, static_cast<size_t>(align));
}
void operator delete(void* p) noexcept {
  __libc_free(p);
}
void operator delete[](void* p) noexcept {
  __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  __libc_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  __libc_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  __libc_free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  __libc_free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  __libc_free(p);
}
