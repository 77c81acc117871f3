#pragma once
// A TexturePreparer for a drawer (the window's): worker threads decode a loading
// scene's sprites and make them into what the drawer keeps (its prepared copy or
// upload pixels); the main thread hands each result to the drawer within the
// loading frames' budget. A sprite whose file cannot be decoded is reported as the sprite's
// first draw would report it, from the main thread, and drawn as nothing.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/prepared_texture.h"
#include "engine/resources/texture_preparer.h"

namespace engine {

class WorkerTexturePreparer final : public TexturePreparer {
 public:
  WorkerTexturePreparer(PreparedTextureSink& drawer, unsigned workers);
  ~WorkerTexturePreparer() override;
  WorkerTexturePreparer(const WorkerTexturePreparer&) = delete;
  WorkerTexturePreparer& operator=(const WorkerTexturePreparer&) = delete;

  void request(const std::vector<SpriteUse>& sprites) override;
  bool collect(std::chrono::steady_clock::time_point until) override;
  float progress() const override;
  void keepOnly(const std::vector<const Sprite*>& inUse) override;
  // Main thread: gets `sprites` to the drawer now, for a draw about to show them
  // (an image a behaviour chose this frame): they go ahead of a load's jobs, and
  // this thread makes its share of them too, so the frame takes about as long as
  // the largest of them rather than all of them in turn. A load's jobs and results
  // are left as they are.
  void prepareNow(const std::vector<SpriteUse>& sprites);

 private:
  struct Job {
    const Sprite* sprite;
    std::filesystem::path file;
    float texelSize;
    TexturePreparation prepare;
    bool now = false;  // prepareNow's
  };
  struct Done {
    const Sprite* sprite;
    PreparedTexture texture;
    std::string error;  // empty when decoded
    bool now = false;
  };
  void work();
  static Done run(Job& job);
  // Main thread: hands a result to the drawer, or reports why there is none.
  void handOver(Done& done);

  PreparedTextureSink& drawer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;  // a job is done
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  // Main thread only.
  std::size_t requested_ = 0, ready_ = 0;
  std::vector<Done> taking_;
};

}  // namespace engine
