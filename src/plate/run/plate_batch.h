// Many plates at once: the per-plate work on every core. Each worker thread has its own fit
// state (catalogue, engine, optimiser, math kernel, IEEE flags), so a plate's results do not
// depend on which thread ran it or on what ran beside it.
//
// When the system refuses a thread (a process limit, no memory for its stack), the work goes on
// with the threads that did start; when none did, on the calling thread, whose fit state then
// holds the last plate's.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>

namespace plate {

// The number of threads the machine runs at once (at least 1).
int HardwareThreads();

// How many of the threads asked for started, and the system's words for the first refusal.
struct ThreadsStarted {
  int Asked = 0;
  int Started = 0;  // 0: everything ran on the calling thread
  QString Refusal;  // empty when every thread started
};

// Calls task(i) once for every i in 0..count-1, on `threads` threads of its own (at least one,
// never more than count): the calling thread's fit state, a window's curve say, is left alone.
// A task must touch only what belongs to its index. Returns when every task is done; an
// exception thrown by a task is rethrown here after the others have finished.
ThreadsStarted RunConcurrently(std::size_t count,
                               int threads,
                               const std::function<void(std::size_t)>& task);

// The same for work whose results are taken in order as they come, a plate run's outputs:
// produce(i) runs on the workers, consume(i) on the calling thread, in index order, once
// produce(0..i) are done (where it has to wait, the calling thread waits for the next half
// window of results rather than for each one). At most `window` results are made and not yet
// consumed at any time, so produce(i) may keep its result in slot i % window of the caller's
// storage and consume(i) take it from there; memory stays bounded however many there are. After an
// exception in either, no further work starts and it is rethrown once the workers have stopped.
ThreadsStarted RunInOrder(std::size_t count,
                          int threads,
                          std::size_t window,
                          const std::function<void(std::size_t)>& produce,
                          const std::function<void(std::size_t)>& consume);

}  // namespace plate
