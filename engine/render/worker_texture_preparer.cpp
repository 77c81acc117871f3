/*
 * Makes sprite textures on worker threads and brings them back to the main thread, where the
 * drawer adopts them. A worker takes a Job from jobs_ and leaves a Done in done_, which handOver
 * later passes on. mutex_ guards both queues and stopping_, and is released while a texture is
 * made or handed over. A load is one request followed by collect calls until one returns true;
 * prepareNow can cut in, its work told apart by the now flag.
 */
#include "engine/render/worker_texture_preparer.h"

#include <algorithm>
#include <unordered_set>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/resources/resources.h"

namespace engine {

WorkerTexturePreparer::WorkerTexturePreparer(PreparedTextureSink& drawer, unsigned workers) : drawer_(drawer) {
  // One thread starts even when workers is 0, or a load would never finish. work() may run before
  // this constructor returns, so the members it uses must stay declared ahead of threads_.
  for (unsigned i = 0; i < std::max(1u, workers); ++i) threads_.emplace_back([this] { work(); });
}

WorkerTexturePreparer::~WorkerTexturePreparer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerTexturePreparer::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Done done = run(job);
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(done));
    finished_.notify_all();
  }
}

WorkerTexturePreparer::Done WorkerTexturePreparer::run(Job& job) {
  Done done{job.sprite, {}, {}, job.now};
  // handOver judges success by an empty error alone, so a failure that came without a text is
  // given one here.
  if (std::optional<PreparedTexture> made = job.prepare(job.file, job.texelSize, done.error)) done.texture = std::move(*made);
  else if (done.error.empty()) done.error = "not a readable PNG";
  return done;
}

void WorkerTexturePreparer::handOver(Done& done) {
  if (done.error.empty()) drawer_.adopt(done.sprite, std::move(done.texture));
  else done.sprite->reportUndecodable(done.error);
}

void WorkerTexturePreparer::prepareNow(const std::vector<SpriteUse>& sprites) {
  if (sprites.empty()) return;
  TexturePreparation prepare = drawer_.texturePreparation();
  std::unique_lock lock(mutex_);
  // Pushing to the front in reverse keeps the given order: A, B put ahead of a queued X ends as A,
  // B, X.
  for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
    jobs_.push_front({it->sprite, it->sprite->file(), it->texelSize, prepare, true});
  wake_.notify_all();
  std::size_t left = sprites.size();
  std::vector<Done> mine;
  while (left > 0) {
    if (const auto queued = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.now; }); queued != jobs_.end()) {
      Job job = std::move(*queued);
      jobs_.erase(queued);
      lock.unlock();
      Done done = run(job);
      handOver(done);
      lock.lock();
      --left;
      continue;
    }
    // Moves prepareNow's results to the tail and leaves the load's in order for collect: load 1,
    // now 1, load 2 becomes load 1, load 2, now 1.
    const auto theirs = std::stable_partition(done_.begin(), done_.end(), [](const Done& d) { return !d.now; });
    mine.assign(std::make_move_iterator(theirs), std::make_move_iterator(done_.end()));
    done_.erase(theirs, done_.end());
    if (mine.empty()) {
      // No wake-up is lost, as the lock is held from the check of done_ until the wait; a spurious
      // one just goes round the loop.
      finished_.wait(lock);
      continue;
    }
    lock.unlock();
    for (Done& d : mine) handOver(d);
    left -= mine.size();
    mine.clear();
    lock.lock();
  }
}

void WorkerTexturePreparer::request(const std::vector<SpriteUse>& sprites) {
  // A new request replaces one still running: its scene is no longer being loaded.
  TexturePreparation prepare = drawer_.texturePreparation();
  std::lock_guard lock(mutex_);
  jobs_.clear();
  done_.clear();
  requested_ = ready_ = 0;
  for (const SpriteUse& use : sprites) {
    ++requested_;
    // With 2 of 5 sprites already held, progress starts at 0.4.
    if (drawer_.holds(use.sprite, use.texelSize)) ++ready_;  // shared with a scene already drawn
    else jobs_.push_back({use.sprite, use.sprite->file(), use.texelSize, prepare});
  }
  wake_.notify_all();
}

bool WorkerTexturePreparer::collect(std::chrono::steady_clock::time_point until) {
  {
    std::lock_guard lock(mutex_);
    taking_.swap(done_);
  }
  std::size_t i = 0;
  for (; i < taking_.size(); ++i) {
    // The first result is taken even when the time is up, so a load advances with every call that
    // finds one.
    if (i > 0 && std::chrono::steady_clock::now() >= until) break;
    handOver(taking_[i]);
    ++ready_;
  }
  if (i < taking_.size()) {  // out of time: the rest waits for the next frame, first in line
    std::lock_guard lock(mutex_);
    done_.insert(done_.begin(), std::make_move_iterator(taking_.begin() + static_cast<std::ptrdiff_t>(i)),
                 std::make_move_iterator(taking_.end()));
  }
  taking_.clear();
  // Sprites that failed to decode were counted as ready too, so an unreadable file does not hold
  // up the load.
  return ready_ >= requested_;
}

float WorkerTexturePreparer::progress() const {
  return requested_ == 0 ? 1.0f : static_cast<float>(ready_) / static_cast<float>(requested_);
}

void WorkerTexturePreparer::keepOnly(const std::vector<const Sprite*>& inUse) {
  const std::unordered_set<const void*> keep(inUse.begin(), inUse.end());
  drawer_.keepOnly([&keep](const void* texture) { return keep.count(texture) != 0; });
#ifdef __GLIBC__
  // The old scene's objects and images are freed by now: the heap's free pages go
  // back to the system rather than staying resident until reused.
  // (0.1 to 0.7 ms a hand-over in the window.)
  malloc_trim(0);
#endif
}

}  // namespace engine
