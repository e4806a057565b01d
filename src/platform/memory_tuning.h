#pragma once

// Keeps freed memory in the process for reuse instead of handing it back to
// the system after every large block. Writing a document of thousands of
// pages frees and takes back big blocks at the top of the heap page after
// page; returning them each time costs more than the writing itself.
// Call once at start-up, before the first large allocation.
void tuneMemoryForLargeDocuments();
