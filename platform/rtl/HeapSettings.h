// How the program's heap serves large blocks. A list of a million rows takes a few hundred blocks of
// a megabyte or so (node blocks, store columns); mapped one by one, as glibc maps blocks from 128 KB
// on, each is new memory faulted in 4 KB at a time, misses the heap's huge pages and goes back to
// the system when freed, so the next list faults it in again.
#pragma once

// Blocks under 32 MB (glibc's largest threshold) are carved from the heap. False where the
// allocator in use does not take the setting (a sanitizer's own).
bool ServeLargeBlocksFromTheHeap();

// Gives the system back the heap's free pages after a large memory's temporaries went (a sort's
// keys, an import's workbook and staging): carved from the heap, they would otherwise stay resident
// for the program's life. Costs a walk of the free lists, a few milliseconds for a heap of
// hundreds of megabytes; not for a step whose next move takes the same memory again.
void GiveFreedHeapBack();

// Puts glibc's heap on transparent huge pages however the program was started: glibc reads its
// tunables only when a process starts, so a process started without the setting executes itself
// again with GLIBC_TUNABLES holding it (argv as given to main). Returns when no new start is needed
// (the setting, or another hugetlb value, is there already; the system gives huge pages to every heap
// or to none; a set-user-ID start, where glibc drops tunables; a sanitizer's allocator) or the new
// start failed, in which case the program runs on its ordinary heap.
void StartWithTheHeapOnHugePages(char** argv);
