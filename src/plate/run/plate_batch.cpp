#include "plate/run/plate_batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace plate {

namespace {

// Up to `count` threads running work; those the system refuses are left out.
struct Workers {
  std::vector<std::jthread> Threads;
  ThreadsStarted Report;
};

Workers StartWorkers(std::size_t count, const std::function<void()>& work) {
  Workers workers;
  workers.Report.Asked = static_cast<int>(count);
  workers.Threads.reserve(count);
  for (std::size_t w = 0; w < count; ++w) {
    try {
      workers.Threads.emplace_back(work);
    } catch (const std::system_error& refused) {
      workers.Report.Refusal = QString::fromLocal8Bit(refused.code().message());
      break;
    }
  }
  workers.Report.Started = static_cast<int>(workers.Threads.size());
  return workers;
}

std::size_t WorkerCount(std::size_t count, int threads) {
  return std::min(count, static_cast<std::size_t>(std::max(threads, 1)));
}

// The first exception of the work, kept for the calling thread.
class FirstFailure {
 public:
  void Keep() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_failure) m_failure = std::current_exception();
  }
  void Rethrow() const {
    if (m_failure) std::rethrow_exception(m_failure);
  }

 private:
  std::mutex m_mutex;
  std::exception_ptr m_failure;
};

}  // namespace

int HardwareThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

ThreadsStarted RunConcurrently(std::size_t count,
                               int threads,
                               const std::function<void(std::size_t)>& task) {
  // Plates differ in cost (a fit that does not converge runs its 4000 passes), so each worker
  // takes the next index as it becomes free rather than a fixed share.
  std::atomic<std::size_t> next{0};
  FirstFailure failure;
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        task(i);
      } catch (...) {
        failure.Keep();
      }
    }
  };
  ThreadsStarted report;
  {
    Workers workers = StartWorkers(WorkerCount(count, threads), work);
    report = workers.Report;
    if (count > 0 && report.Started == 0) work();
  }
  failure.Rethrow();
  return report;
}

ThreadsStarted RunInOrder(std::size_t count,
                          int threads,
                          std::size_t window,
                          const std::function<void(std::size_t)>& produce,
                          const std::function<void(std::size_t)>& consume) {
  window = std::max<std::size_t>(window, 1);
  std::mutex mutex;
  std::condition_variable slotFree;     // the workers wait for room in the window
  std::condition_variable resultReady;  // the calling thread waits for the next result
  std::size_t next = 0;                 // the next index to produce
  std::size_t consumed = 0;             // the indices below it are consumed
  std::vector<char> ready(window, 0);
  // The calling thread sleeps until a batch of results is ready, not each one: waking it costs
  // more than it takes to consume a result. It waits for those below `awaited` (0: it is not
  // waiting).
  const std::size_t batch = std::max<std::size_t>(window / 2, 1);
  std::size_t awaited = 0;
  const auto readyUpTo = [&](std::size_t end) {
    for (std::size_t k = consumed; k < end; ++k) {
      if (ready[k % window] == 0) return false;
    }
    return true;
  };
  bool stop = false;
  // The first index whose production failed: every index below it was taken before it and is
  // still consumed, in order, once its worker is done; nothing from it on is.
  std::size_t failedAt = count;
  const auto wanted = [&] { return std::min(awaited, failedAt); };
  FirstFailure failure;
  const auto stopAll = [&](std::size_t failed) {
    failure.Keep();
    const std::lock_guard<std::mutex> lock(mutex);
    stop = true;
    failedAt = std::min(failedAt, failed);
    slotFree.notify_all();
    resultReady.notify_all();
  };

  const auto work = [&] {
    while (true) {
      std::size_t i = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        slotFree.wait(lock, [&] { return stop || next >= count || next < consumed + window; });
        if (stop || next >= count) return;
        i = next++;
      }
      try {
        produce(i);
      } catch (...) {
        stopAll(i);
        return;
      }
      const std::lock_guard<std::mutex> lock(mutex);
      ready[i % window] = 1;
      if (i < wanted() && readyUpTo(wanted())) resultReady.notify_one();
    }
  };

  Workers workers = StartWorkers(WorkerCount(count, threads), work);
  try {
    for (std::size_t i = 0; i < count; ++i) {
      if (workers.Report.Started == 0) {
        produce(i);
      } else {
        std::unique_lock<std::mutex> lock(mutex);
        if (ready[i % window] == 0) {
          awaited = std::min(i + batch, count);
          resultReady.wait(lock, [&] { return i >= failedAt || readyUpTo(wanted()); });
          awaited = 0;
        }
        if (i >= failedAt) break;
        ready[i % window] = 0;
      }
      consume(i);
      const std::lock_guard<std::mutex> lock(mutex);
      ++consumed;
      slotFree.notify_one();
    }
  } catch (...) {
    stopAll(count);
  }
  {
    // Workers still waiting for room learn that there is no more work.
    const std::lock_guard<std::mutex> lock(mutex);
    stop = true;
    slotFree.notify_all();
  }
  const ThreadsStarted report = workers.Report;
  workers.Threads.clear();  // joins
  failure.Rethrow();
  return report;
}

}  // namespace plate
