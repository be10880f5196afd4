#pragma once

// The number of calls of the global operator new so far.
long AllocationCount();
