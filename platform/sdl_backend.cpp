// The SDL2 back end: a desktop-full-screen window, the 8-bit frame shown
// through the palette at 4:3 with sharp pixels, key and window messages, the
// performance counter and a vertical blank clock at the display's rate.
//
// The ways the program is asked to end from outside are caught here: SIGTERM,
// SIGINT and SIGHUP become Close messages (never an end in the middle of
// whatever runs), and no wait (for a message, for a box's button) outlasts
// such a request by more than a moment.
#include <SDL.h>

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl_joysticks.h"
#include "platform/sdl_keys.h"
#include "platform/x11_watch.h"

#if defined(__SANITIZE_ADDRESS__)
#define QV_CHECK_LEAKS_BEFORE_SDL_QUIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_CHECK_LEAKS_BEFORE_SDL_QUIT 1
#endif
#endif

#ifdef QV_CHECK_LEAKS_BEFORE_SDL_QUIT
#include <sanitizer/lsan_interface.h>

// SDL's D-Bus connection keeps a buffer of libdbus's own for the life of
// the process, and so does Fontconfig for the editors on a display (every
// program of ours links this file).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace platform {
namespace {

constexpr int FallbackRefreshRate = 60;
// How long a wait for messages sleeps before it looks for an end request.
constexpr int WaitSliceMs = 50;
// How often a box looks for an end request, and how long it then waits for
// the box to go.
constexpr int BoxSliceMs = 20;
constexpr int BoxEndingMs = 1000;

// ---- requests to end

// Signals that asked the program to end and are not yet a Close message,
// and whether one ever came: the run is ending from then on, and a box
// shown on the way out (after the Close was taken) closes at once.
std::atomic<int> endSignals{0};
std::atomic<bool> endAsked{false};
static_assert(std::atomic<int>::is_always_lock_free);  // touched by a signal handler
static_assert(std::atomic<bool>::is_always_lock_free);

void CountEndSignal(int) {
  endAsked.store(true);
  endSignals.fetch_add(1);
}

bool EndRequested() { return endAsked.load(); }

// Takes over SIGTERM, SIGINT and SIGHUP; one ignored when the program
// started (as under nohup) stays ignored.
void CatchEndSignals() {
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &CountEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // file writes are never cut short by it
    sigaction(number, &action, nullptr);
  }
}

// Ends the processes one thread of this one started: SDL shows its box from
// a child process of its own, which nothing else can reach.
void EndChildrenOf(pid_t thread) {
  std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
  for (pid_t child = 0; children >> child;)
    if (child > 0) kill(child, SIGKILL);
}

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

int DisplayRefreshRate(int display) {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return FallbackRefreshRate;
  return mode.refresh_rate;
}

class SdlBackend final : public Backend {
 public:
  SdlBackend() {
    frequency_ = static_cast<int64_t>(SDL_GetPerformanceFrequency());
    origin_ = SDL_GetPerformanceCounter();
    refresh_ = DisplayRefreshRate(0);
    std::fill(std::begin(colours_), std::end(colours_), 0xFF000000u);
    // Keys come as keys; no text input or composition window is wanted.
    SDL_StopTextInput();
  }

  ~SdlBackend() override {
    DestroyGameWindow();
#ifdef QV_CHECK_LEAKS_BEFORE_SDL_QUIT
    // Letting the display go unloads the GL driver, and the memory it still
    // holds would then read as leaked; the program's own leaks are looked
    // for now, while everything is mapped.
    __lsan_do_leak_check();
#endif
    SDL_Quit();
  }

  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // ---------------------------------------------------------------- keyboard and messages

  int16_t AsyncKeyState(uint8_t key) override {
    Pump();
    return translator_.AsyncKeyState(key);
  }

  bool PeekMessage(Message& message) override {
    Pump();
    if (queue_.empty()) return false;
    message = queue_.front();
    queue_.pop_front();
    return true;
  }

  bool WaitMessage(Message& message) override {
    for (;;) {
      Pump();
      if (!queue_.empty()) {
        message = queue_.front();
        queue_.pop_front();
        return message.kind != MessageKind::Quit;
      }
      // In slices, so that a request to end is seen while nothing else comes.
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, WaitSliceMs) != 0) Take(event);
    }
  }

  void DispatchMessage(const Message& message) override {
    if (message.kind == MessageKind::Close) DestroyGameWindow();
  }

  // ---------------------------------------------------------------- joysticks

  // Joystick support starts with the first read; the devices plugged in then
  // are taken at once, later ones as their events arrive.
  bool ReadJoystickPosition(int joystick, JoyPosition& position) override {
    if (!joysticks_.Start()) return false;
    Pump();
    return joysticks_.Position(joystick, position);
  }

  // ---------------------------------------------------------------- timer

  int64_t CounterFrequency() override { return frequency_; }

  int64_t ReadCounter() override {
    return static_cast<int64_t>(SDL_GetPerformanceCounter() - origin_);
  }

  uint32_t Milliseconds() override {
    const int64_t now = ReadCounter();
    return static_cast<uint32_t>(now / frequency_ * 1000 + now % frequency_ * 1000 / frequency_);
  }

  void SleepMs(uint32_t ms) override {
    if (ms == 0)
      sched_yield();
    else
      SDL_Delay(ms);
  }

  void WaitUntilCounter(int64_t value) override { WaitUntil(value); }

  // ---------------------------------------------------------------- window

  bool CreateGameWindow(int width, int height, const std::string& title) override {
    DestroyGameWindow();
    // The window covers the desktop whatever size is asked for; made at the
    // desktop's size it is right even where no window manager sizes it.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      width = desktop.w;
      height = desktop.h;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height,
                               SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    if (window_ == nullptr) {
      std::fprintf(stderr, "Quorvel: the window cannot be made: %s\n", SDL_GetError());
      return false;
    }
    SDL_DisableScreenSaver();
    // Shown from the start; with no window manager to give it the focus it
    // stays the active window until it loses a focus it never had.
    active_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
    if (OnX11()) WatchX11Connection();  // once more: the handler is process-wide
    const int display = SDL_GetWindowDisplayIndex(window_);
    refresh_ = DisplayRefreshRate(display >= 0 ? display : 0);
    ApplyCursor();
    // Black from the start; without a renderer the frame cannot be shown
    // later, but the window itself is still there.
    if (MakeRenderer()) ClearScreen();
    return true;
  }

  void DestroyGameWindow() override {
    DestroyPresentation();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }

  bool GameWindowExists() override { return window_ != nullptr; }

  bool GameWindowActive() override {
    if (window_ == nullptr) return false;
    Pump();
    return active_;
  }

  // ---------------------------------------------------------------- display

  bool SetDisplayMode(int width, int height) override {
    if (window_ == nullptr || width <= 0 || height <= 0) return false;
    DestroyPresentation();
    if (!MakeRenderer()) return false;
    width_ = width;
    height_ = height;
    frame_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    if (!MakeFrameTexture()) {
      DestroyPresentation();
      return false;
    }
    Show();
    return true;
  }

  void RestoreDisplayMode() override {
    DestroyPresentation();
    ClearScreen();
  }

  // A true-colour frame takes the presentation over at its own size; the
  // next display mode gives it back to the 8-bit frames.
  void PresentTrueColourFrame(const uint32_t* argb, int width, int height) override {
    if (window_ == nullptr || argb == nullptr || width <= 0 || height <= 0) return;
    if (!trueColour_ || width != width_ || height != height_ || frameTexture_ == nullptr) {
      DestroyPresentation();
      if (!MakeRenderer()) return;
      width_ = width;
      height_ = height;
      if (!MakeFrameTexture()) {
        DestroyPresentation();
        return;
      }
      trueColour_ = true;
    }
    trueFrame_.assign(argb, argb + static_cast<std::ptrdiff_t>(width) * height);
    Show();
  }

  void PresentFrame(const uint8_t* pixels, int pitch) override {
    if (frameTexture_ == nullptr || pixels == nullptr || trueColour_) return;
    for (int y = 0; y < height_; ++y)
      std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * pitch, width_,
                  frame_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    Show();
  }

  void SetPalette(const PaletteEntry (&palette)[256]) override {
    for (int i = 0; i < 256; ++i)
      colours_[i] = 0xFF000000u | static_cast<uint32_t>(palette[i].red) << 16 |
                    static_cast<uint32_t>(palette[i].green) << 8 | palette[i].blue;
    // A palette change shows on the frame already on screen.
    Show();
  }

  // The blank clock ticks at the display's rate from the moment the back
  // end started; each blank lasts a twentieth of a period.
  void WaitVerticalBlank(BlankEdge edge) override {
    const int64_t now = ReadCounter();
    int64_t index = now / frequency_ * refresh_ + now % frequency_ * refresh_ / frequency_;
    while (index > 0 && PeriodStart(index) > now) --index;
    while (PeriodStart(index) <= now) ++index;  // the next start
    int64_t moment = PeriodStart(index);
    if (edge == BlankEdge::End) {
      // Inside a blank, its end; otherwise the end of the next one.
      const int64_t previous = PeriodStart(index - 1);
      moment = now < previous + BlankLength() ? previous + BlankLength() : moment + BlankLength();
    }
    WaitUntil(moment);
  }

  int MonitorFrequency() override { return refresh_; }

  bool DisplayLost() override {
    Pump();
    return lost_;
  }

  bool RestoreDisplay() override {
    lost_ = false;
    return true;
  }

  // ---------------------------------------------------------------- system

  // A request to end closes the box as its OK would, or keeps it from
  // showing at all once one came.
  BoxResult ShowMessageBox(const std::string& text, const std::string& caption,
                           BoxButtons) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    if (!EndRequested()) ShowBoxUntilAnswered(text, caption);
    return BoxResult::Ok;
  }

  int ShowCursor(bool show) override {
    cursorCount_ += show ? 1 : -1;
    // With the display gone the count is still kept, and nothing is sent.
    if (!X11ConnectionLost()) ApplyCursor();
    return cursorCount_;
  }

  void Note(const std::string&) override {}

  // The point goes through the same 4:3 scaling that shows the frame.
  void SetCursorPosition(int x, int y) override {
    if (window_ == nullptr || width_ <= 0 || height_ <= 0 || X11ConnectionLost()) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    int w = windowWidth, h = windowHeight;
    if (static_cast<int64_t>(w) * 3 >= static_cast<int64_t>(h) * 4)
      w = h * 4 / 3;
    else
      h = w * 3 / 4;
    const int64_t left = (windowWidth - w) / 2, top = (windowHeight - h) / 2;
    const int64_t wx = left + static_cast<int64_t>(std::clamp(x, 0, width_ - 1)) * w / width_;
    const int64_t wy = top + static_cast<int64_t>(std::clamp(y, 0, height_ - 1)) * h / height_;
    SDL_WarpMouseInWindow(window_, static_cast<int>(wx), static_cast<int>(wy));
  }

  std::string ProgramFolder() override {
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
      folder = base;
      SDL_free(base);
    } else {
      std::error_code error;
      folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
      if (error) folder.clear();
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }

  // This platform has no per-user registry (and so no autorun policy).
  bool RegistryKeyExists(const std::string&) override { return false; }
  RegistryResult RegistryRead(const std::string&, const std::string&, RegistryValue&) override {
    return RegistryResult::NotFound;
  }
  RegistryResult RegistryWrite(const std::string&, const std::string&,
                               const RegistryValue&) override {
    return RegistryResult::NotFound;
  }
  RegistryResult RegistryDelete(const std::string&, const std::string&) override {
    return RegistryResult::NotFound;
  }

 private:
  // ---- events

  void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event);
    for (int ends = endSignals.exchange(0); ends > 0; --ends)
      queue_.push_back({MessageKind::Close, 0});
  }

  void Take(const SDL_Event& event) {
    const size_t before = queue_.size();
    translator_.Translate(event, queue_);
    joysticks_.Take(event);
    for (size_t i = before; i < queue_.size(); ++i) {
      if (queue_[i].kind != MessageKind::ActivateApp) continue;
      if (queue_[i].param == 0) lost_ = true;
      active_ = queue_[i].param != 0;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SHOWN) active_ = true;

    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      Show();
    } else if (event.type == SDL_RENDER_DEVICE_RESET && frameTexture_ != nullptr) {
      // Every texture went with the device; the kept frame comes back.
      DestroyTextures();
      if (MakeFrameTexture()) Show();
    }
  }

  // ---- message box

  // SDL's box waits for its button and nothing else, so it runs on a thread
  // of its own (one of SDL's, whose error text SDL then frees) while this
  // one watches for a request to end; SDL shows it from a child process,
  // which is then ended.
  struct Box {
    std::string text, caption;
    SDL_Window* window = nullptr;
    std::atomic<bool> answered{false};
    std::atomic<pid_t> thread{0};
  };

  static int SDLCALL RunBox(void* data) {
    std::shared_ptr<Box> box = std::move(*static_cast<std::shared_ptr<Box>*>(data));
    delete static_cast<std::shared_ptr<Box>*>(data);
    box->thread.store(gettid());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, box->caption.c_str(), box->text.c_str(),
                             box->window);
    box->answered.store(true);
    return 0;
  }

  void ShowBoxUntilAnswered(const std::string& text, const std::string& caption) {
    auto box = std::make_shared<Box>();
    box->text = text;
    box->caption = caption;
    box->window = window_;
    auto* handed = new std::shared_ptr<Box>(box);
    SDL_Thread* shower = SDL_CreateThread(&SdlBackend::RunBox, "message box", handed);
    if (shower == nullptr) {
      // No thread to spare: the box is shown here, deaf to end requests.
      delete handed;
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), window_);
      return;
    }
    int endingMs = 0;
    while (!box->answered.load()) {
      if (EndRequested()) {
        if (const pid_t thread = box->thread.load(); thread != 0) EndChildrenOf(thread);
        if (endingMs >= BoxEndingMs) {
          // A box that cannot be ended is left to the end of the process.
          SDL_DetachThread(shower);
          return;
        }
        endingMs += BoxSliceMs;
      }
      SDL_Delay(BoxSliceMs);
    }
    SDL_WaitThread(shower, nullptr);
  }

  // ---- timer

  int64_t PeriodStart(int64_t index) const {
    return index / refresh_ * frequency_ + index % refresh_ * frequency_ / refresh_;
  }
  int64_t BlankLength() const { return frequency_ / refresh_ / 20; }

  // Sleeps until about a millisecond before the moment, then spins.
  void WaitUntil(int64_t moment) {
    const int64_t remaining = moment - ReadCounter();
    const int64_t ms = remaining * 1000 / frequency_ - 1;
    if (ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
    while (ReadCounter() < moment) {
    }
  }

  // ---- presentation

  void ApplyCursor() { SDL_ShowCursor(cursorCount_ >= 0 ? SDL_ENABLE : SDL_DISABLE); }

  bool MakeRenderer() {
    if (renderer_ != nullptr) return true;
    if (window_ == nullptr) return false;
    // The game paces itself on the blank clock; the renderer must not wait.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr)
      std::fprintf(stderr, "Quorvel: the screen cannot be drawn: %s\n", SDL_GetError());
    return renderer_ != nullptr;
  }

  bool MakeFrameTexture() {
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (frameTexture_ == nullptr) {
      std::fprintf(stderr, "Quorvel: the frame texture cannot be made: %s\n", SDL_GetError());
      return false;
    }
    return true;
  }

  void DestroyTextures() {
    if (scaledTexture_ != nullptr) SDL_DestroyTexture(scaledTexture_);
    scaledTexture_ = nullptr;
    scaledWidth_ = scaledHeight_ = 0;
    if (frameTexture_ != nullptr) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
  }

  void DestroyPresentation() {
    DestroyTextures();
    width_ = height_ = 0;
    frame_.clear();
    trueFrame_.clear();
    trueColour_ = false;
  }

  void ClearScreen() {
    if (renderer_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }

  // The kept frame into the streaming texture: through the palette, or as
  // it is when true-colour.
  bool Convert() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(frameTexture_, nullptr, &pixels, &pitch) != 0) return false;
    if (trueColour_) {
      for (int y = 0; y < height_ && !trueFrame_.empty(); ++y)
        std::copy_n(trueFrame_.data() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch));
      SDL_UnlockTexture(frameTexture_);
      return true;
    }
    for (int y = 0; y < height_; ++y) {
      const uint8_t* from = frame_.data() + static_cast<std::ptrdiff_t>(y) * width_;
      auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                             static_cast<std::ptrdiff_t>(y) * pitch);
      for (int x = 0; x < width_; ++x) to[x] = colours_[from[x]];
    }
    SDL_UnlockTexture(frameTexture_);
    return true;
  }

  // An intermediate texture of the frame at an integer scale; false when the
  // renderer cannot draw into textures.
  bool ScaledTexture(int width, int height) {
    if (scaledTexture_ != nullptr && scaledWidth_ == width && scaledHeight_ == height) return true;
    if (scaledTexture_ != nullptr) SDL_DestroyTexture(scaledTexture_);
    scaledTexture_ = nullptr;
    scaledWidth_ = scaledHeight_ = 0;
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    scaledTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height);
    if (scaledTexture_ == nullptr) return false;
    SDL_SetTextureScaleMode(scaledTexture_, SDL_ScaleModeLinear);
    scaledWidth_ = width;
    scaledHeight_ = height;
    return true;
  }

  // Shows the kept frame: nearest-neighbour to the largest integer multiple
  // that fits, then smoothly to the largest 4:3 rectangle of the window,
  // centred on black.
  void Show() {
    if (frameTexture_ == nullptr || renderer_ == nullptr) return;
    if (!Convert()) return;

    int outWidth = 0, outHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight) != 0 || outWidth <= 0 ||
        outHeight <= 0)
      return;
    SDL_Rect target;
    if (static_cast<int64_t>(outWidth) * 3 >= static_cast<int64_t>(outHeight) * 4) {
      target.h = outHeight;
      target.w = outHeight * 4 / 3;
    } else {
      target.w = outWidth;
      target.h = outWidth * 3 / 4;
    }
    target.x = (outWidth - target.w) / 2;
    target.y = (outHeight - target.h) / 2;
    const int scale = std::max(1, std::min(target.w / width_, target.h / height_));
    const int scaledWidth = width_ * scale, scaledHeight = height_ * scale;

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (scaledWidth == target.w && scaledHeight == target.h) {
      SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, frameTexture_, nullptr, &target);
    } else if (ScaledTexture(scaledWidth, scaledHeight) &&
               SDL_SetRenderTarget(renderer_, scaledTexture_) == 0) {
      SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
      SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, scaledTexture_, nullptr, &target);
    } else {
      // No drawing into textures: one smooth scaling straight to the window.
      SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeLinear);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, frameTexture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
  }

  // ---- state

  int64_t frequency_ = 1;
  uint64_t origin_ = 0;
  int refresh_ = FallbackRefreshRate;

  SdlEventTranslator translator_;
  SdlJoysticks joysticks_;
  std::deque<Message> queue_;
  bool lost_ = false;
  int cursorCount_ = 0;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTexture_ = nullptr;
  SDL_Texture* scaledTexture_ = nullptr;
  int scaledWidth_ = 0, scaledHeight_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> frame_;
  // The true-colour frame, while one holds the presentation.
  std::vector<uint32_t> trueFrame_;
  bool trueColour_ = false;
  bool active_ = false;
  uint32_t colours_[256] = {};
};

}  // namespace

Backend* CreateSdlBackend() {
  // Closing the window is a request the game answers; it does not end SDL.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The signals that ask for an end are this back end's own (they include
  // SIGHUP, which SDL leaves to kill the process).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Quorvel: SDL video cannot start: %s\n", SDL_GetError());
    return nullptr;
  }
  CatchEndSignals();
  if (OnX11()) WatchX11Connection();
  return new SdlBackend();
}

}  // namespace platform
