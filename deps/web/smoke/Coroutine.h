#pragma once
// Emscripten 3.1.6 ships libc++ 13, which has coroutines only as <experimental/coroutine>; clang 14
// lowers both spellings the same way. This brings the names the code uses into std.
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
} // namespace std
#endif
