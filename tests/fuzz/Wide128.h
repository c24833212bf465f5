#pragma once
// The arithmetic references' types: a 128-bit integer and a floating type of 113-bit precision,
// __float128 where the compiler has it (x86, POWER), long double where that is IEEE quadruple
// precision already (64-bit ARM, IBM Z). 32-bit targets have neither; the build leaves the
// arithmetic target out there (tests/fuzz/CMakeLists.txt asks this header).

#include <cfloat>

#if defined(__SIZEOF_INT128__) && defined(__SIZEOF_FLOAT128__)
namespace fuzz {
using Q = __float128;
using I128 = __int128;
} // namespace fuzz
#elif defined(__SIZEOF_INT128__) && LDBL_MANT_DIG == 113
namespace fuzz {
using Q = long double;
using I128 = __int128;
} // namespace fuzz
#else
#error "not built on this architecture: no 128-bit integer and quadruple-precision types"
#endif
