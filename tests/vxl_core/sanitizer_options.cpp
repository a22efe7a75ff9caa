// The allocator tests ask for more memory than any machine has and expect the
// library's own out-of-memory exit; the address sanitizer must then let malloc
// return null instead of stopping the program itself.
#if defined(KS_SANITIZE)
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
#endif
