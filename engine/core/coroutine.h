#pragma once
// The coroutine types under their standard names. libc++ before 15 (the browser
// build's) has them only in <experimental/coroutine>, where clang 14 also looks
// for the promise traits; the aliases let the rest of the code say std:: alone.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
