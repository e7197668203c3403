#pragma once

// The coroutine types routines use. The browser build's standard library is older and has them only in
// <experimental/coroutine>; aliasing them into std lets the rest of the code name them one way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std
{
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
