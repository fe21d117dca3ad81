#pragma once

// Backs the start of the process's heap with large (2 MiB) pages where the system hands them out
// on request (transparent huge pages in "madvise" or "always" mode). The start fills about ten
// megabytes of fresh heap, the stock universe most of it; touched 4 KiB at a time that is a few
// thousand page faults, on virtual machines the largest single cost of the start. One heap serves
// every thread, so what the cache's thread reads lands in the same pages. Call it first in main,
// before any thread is started; elsewhere, and where the C library is not glibc, it does nothing.
// Returns whether a part of the heap was marked.
bool useLargeHeapPages();
