// The AddressSanitizer settings every target starts with (ASAN_OPTIONS still overrides them).
//
// Each allocation's stack is recorded for reports, and every distinct stack stays in the
// sanitizer's stack depot for the life of the process. Qt's libraries are built without frame
// pointers and use that register for data, so the fast unwinder, once it passes a Qt frame,
// reads stack contents as return addresses: almost every run adds new "stacks" and the memory
// grows without end (about 1.7 KB a run for the INI target). Two frames, the allocator and its
// caller, are always real. The scripts replay a failing input with the exact, slow unwinder to
// give the whole allocation stacks.
extern "C" const char *__asan_default_options() { return "malloc_context_size=2"; }
