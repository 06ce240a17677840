// The accelerated renderer, which the game takes only on a real GPU, against the software path:
// the real game draws a main-menu frame and a level frame on each, under an X server of the
// test's own, and the pictures agree within blending's rounding. A display is opened once per
// process, so each path draws in a process of its own: this program started again, running the
// painter below, which no ordinary run includes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "front/game_main.h"
#include "harness/harness.h"
#include "into_level.h"
#include "platform/image_decode.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kPathVariable = "GM_PAINT_PATH";  // "gpu" or "software"
constexpr const char* kFolderVariable = "GM_PAINT_FOLDER";
constexpr const char* kPainter = "FramePainter.DISABLED_MenuAndLevel";

// Within blending's rounding and filtering's sampling: the share of pixels further apart than
// the tolerance in some channel, and the mean difference a channel.
constexpr int kPixelTolerance = 8;
constexpr double kApartShare = 0.002;
constexpr double kMeanTolerance = 1.0;

class FramePainter : public GameHarness {
 protected:
  void SetUp() override {
    // The platform starts on the X server, so the renderer is really asked what it is.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    StartPlatform();
    GameHarness::SetUp();
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
};

bool OpenGlMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    for (const char* gl : {"libGL", "libEGL", "libgallium", "llvmpipe", "_dri.so"})
      if (line.find(gl) != std::string::npos) return true;
  return false;
}

// An X server on a free display, ended with the test.
class TXServer {
 public:
  TXServer() {
    int ends[2];
    if (pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("3"),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1024x768x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    // Xvfb writes the display's number once it serves it.
    std::string number;
    pollfd p{ends[0], POLLIN, 0};
    char c;
    while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~TXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;  // empty when the server did not start
};

// Starts this program again to paint on `path` into `folder`; its output lands in folder/log.
pid_t StartPainter(const std::string& display, const std::string& path, const fs::path& folder) {
  // The libraries behind a real display (D-Bus, the GL driver) keep allocations for the life of
  // the process; they are not ours to report.
  std::string asan = "detect_leaks=0";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) asan = entry.substr(13) + ":" + asan;
    else if (entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
  }
  env.push_back("DISPLAY=" + display);
  env.push_back(std::string(kPathVariable) + "=" + path);
  env.push_back(std::string(kFolderVariable) + "=" + folder.string());
  env.push_back("ASAN_OPTIONS=" + asan);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = std::string("--gtest_filter=") + kPainter;
  char* argv[] = {const_cast<char*>("painter"), filter.data(), const_cast<char*>("--gtest_also_run_disabled_tests"),
                  nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = (folder / "log").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TDecodedImage ReadPng(const fs::path& path) {
  const std::string bytes = ReadText(path);
  TDecodedImage image;
  EXPECT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image)) << path;
  return image;
}

// The two pictures agree where blending rounds and filtering samples a little differently:
// nearly every pixel within a few steps a channel, and on the whole hardly apart.
void ExpectAlike(const fs::path& software, const fs::path& gpu) {
  const TDecodedImage a = ReadPng(software), b = ReadPng(gpu);
  ASSERT_EQ(a.width, 1024);
  ASSERT_EQ(a.height, 768);
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  const size_t pixels = size_t(a.width) * a.height;
  size_t apart = 0;
  double total = 0;
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c]));
      worst = std::max(worst, d);
      total += d;
    }
    if (worst > kPixelTolerance) ++apart;
  }
  EXPECT_LE(double(apart) / pixels, kApartShare) << software.filename() << ": " << apart << " pixels apart";
  EXPECT_LE(total / (pixels * 3.0), kMeanTolerance) << software.filename();
}

}  // namespace

// Run only as the painter of the test below, told the path and the folder by the environment.
TEST_F(FramePainter, DISABLED_MenuAndLevel) {
  const char* path = std::getenv(kPathVariable);
  const char* folder = std::getenv(kFolderVariable);
  ASSERT_TRUE(path && folder) << "started by AcceleratedPath only";
  const bool gpu = std::string(path) == "gpu";
  TTestHooks::ForceAcceleratedRenderer(gpu);
  TTestHooks::SetFocus(true);  // no window manager hands it over
  UseScratchGameFolder();
  // Each frame on the software OpenGL costs tens of milliseconds: few are drawn.
  DriveIntoLevel(
      [&](int frame) {
        if (frame == 10) {
          EXPECT_TRUE(TTestHooks::SaveFramePng(std::string(folder) + "/menu.png"));
        }
      },
      [&](int frame) {
        if (frame < 120) return;
        EXPECT_TRUE(TTestHooks::SaveFramePng(std::string(folder) + "/level.png"));
        EndProgram(0);
      });
  AnswerScreensThatWait();
  EXPECT_EQ(RunUntilEnd([] { GameMain(); }), 0);
  // The software path never loads an OpenGL library, so none of its threads either.
  EXPECT_EQ(OpenGlMapped(), gpu);
}

TEST(AcceleratedPath, DrawsTheMenuAndALevelAsTheSoftwarePathDoes) {
  TXServer x;
  if (x.Display().empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
  const TTempFolder folder;
  const fs::path& root = folder.Path();
  const char* paths[] = {"software", "gpu"};
  pid_t painters[2];
  for (int i = 0; i < 2; ++i) {
    fs::create_directory(root / paths[i]);
    painters[i] = StartPainter(x.Display(), paths[i], root / paths[i]);
  }
  // Both painters end before their folder goes, whichever of them failed.
  int status[2] = {-1, -1};
  for (int i = 0; i < 2; ++i)
    if (painters[i] > 0) waitpid(painters[i], &status[i], 0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_GT(painters[i], 0);
    const std::string log = ReadText(root / paths[i] / "log");
    EXPECT_TRUE(WIFEXITED(status[i]) && WEXITSTATUS(status[i]) == 0) << paths[i] << " painter:\n" << log;
    // Each really drew on the path it was meant to; the X server's OpenGL is a software one.
    EXPECT_NE(log.find(i == 0 ? "Drawing in software (OpenGL: " : "Drawing on the GPU"), std::string::npos) << log;
  }
  for (const char* frame : {"menu.png", "level.png"}) ExpectAlike(root / "software" / frame, root / "gpu" / frame);
}
