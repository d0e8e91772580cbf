// C++20 coroutines under their standard names on every toolchain. The libc++ of Debian's Emscripten (13)
// ships them only as the Coroutines TS, which its clang (14) builds the same way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
