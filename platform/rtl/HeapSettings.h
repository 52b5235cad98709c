// How the program's heap serves large blocks. A list of a million rows takes a few hundred blocks of
// a megabyte or so (node blocks, store columns); mapped one by one, as glibc maps blocks from 128 KB
// on, each is new memory faulted in 4 KB at a time, misses the heap's huge pages and goes back to
// the system when freed, so the next list faults it in again.
#pragma once

// Blocks under 32 MB (glibc's largest threshold) are carved from the heap. False where the
// allocator in use does not take the setting (a sanitizer's own).
bool ServeLargeBlocksFromTheHeap();
