#pragma once
// DRELMOR_AVX2_CLONES before a function: on x86 the compiler builds it twice, for AVX2 and for
// the baseline, and the loader picks the one the processor runs. Other architectures have no
// such clone (their compilers reject the attribute) and build the portable function alone.

#if defined(__x86_64__) || defined(__i386__)
#define DRELMOR_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define DRELMOR_AVX2_CLONES
#endif
