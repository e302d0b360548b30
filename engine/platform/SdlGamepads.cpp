/*
 * Turns SDL's controller events into calls on Gamepad, and lets scripted input enter at the SDL
 * end. Open starts the subsystem and installs a VirtualDriver; from then on HandleEvent takes
 * events, either from a window's loop or from Pump, and keeps pads_ in step as devices come and
 * go. What a script sets on the virtual pad goes into SDL and returns as ordinary controller
 * events, so it takes the same path as a real pad. Events from all open pads feed one shared
 * Gamepad state, as no pad id is passed on. Close undoes Open and may be called repeatedly.
 */
#include "engine/platform/SdlGamepads.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

PadButton FromSdl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        // SDL buttons with no counterpart here, such as the guide button, become Count, and
        // HandleEvent passes that on unchanged.
        return PadButton::Count;
    }
}

// The inverse of FromSdl. The table is indexed by the enum's value, so its order must match
// PadButton's, and Count must be kept out by the caller, as VirtualDriver::SetButton does.
SDL_GameControllerButton ToSdl(PadButton b) {
    static const SDL_GameControllerButton kMap[] = {SDL_CONTROLLER_BUTTON_A,
                                                    SDL_CONTROLLER_BUTTON_B,
                                                    SDL_CONTROLLER_BUTTON_X,
                                                    SDL_CONTROLLER_BUTTON_Y,
                                                    SDL_CONTROLLER_BUTTON_BACK,
                                                    SDL_CONTROLLER_BUTTON_START,
                                                    SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                                    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                                                    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                    SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    return kMap[static_cast<size_t>(b)];
}

// Our axes are in SDL's order.
float AxisValue(Sint16 raw) {
    // A signed 16-bit range has one more step below zero than above, so each side has its own
    // divisor: 32767 gives exactly 1 and -32768 exactly -1.
    return raw >= 0 ? raw / 32767.0f : raw / 32768.0f;
}

} // namespace

// A virtual controller for input scripts, attached with all of SDL's buttons and axes in SDL's
// order, so SDL's own mapping gives each the meaning it has on a real pad.
class SdlGamepads::VirtualDriver : public PadDriver {
  public:
    ~VirtualDriver() override { Detach(); }
    void Attach() override {
        // A second Attach keeps the pad that is already there; joystick_ is non-null only while
        // one is attached and open.
        if (joystick_) return;
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) {
            Log::Warning("Controllers: cannot attach a virtual pad: {}", SDL_GetError());
            return;
        }
        joystick_ = SDL_JoystickOpen(index);
        if (!joystick_) {
            Log::Warning("Controllers: cannot open the virtual pad: {}", SDL_GetError());
            // The device was attached but could not be opened, so it is taken back; Detach would
            // do nothing here, as joystick_ is null.
            SDL_JoystickDetachVirtual(index);
            return;
        }
        // Triggers at rest sit at the bottom of their range.
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    }
    void Detach() override {
        if (!joystick_) return;
        // Read before the close, which may free the joystick the id comes from.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // SDL detaches by device index, and indices shift as devices come and go, so the one from
        // Attach may be stale. The instance id stays with the device and finds its present index.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
    }
    void SetButton(PadButton b, bool down) override {
        if (joystick_ && b != PadButton::Count)
            SDL_JoystickSetVirtualButton(joystick_, ToSdl(b), down ? 1 : 0);
    }
    void SetAxis(PadAxis a, float value) override {
        if (!joystick_ || a == PadAxis::Count) return;
        // Clamped first so that the cast fits Sint16. The scaling mirrors AxisValue: 0.5 becomes
        // 16383 after truncation, -0.5 becomes -16384.
        const float v = value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value;
        SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(a),
                                   static_cast<Sint16>(v >= 0 ? v * 32767.0f : v * 32768.0f));
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
};

// Defined here rather than in the header because virtual_ needs the complete VirtualDriver type to
// be destroyed.
SdlGamepads::SdlGamepads() = default;

SdlGamepads::~SdlGamepads() {
    Close();
}

bool SdlGamepads::Open(bool inBackground) {
    if (open_) return true;
    // Set before the subsystem starts, so the choice already holds when the first pads are opened.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, inBackground ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Controllers: not available ({}); playing without them", SDL_GetError());
        return false;
    }
    open_ = true;
    virtual_ = std::make_unique<VirtualDriver>();
    // PadDriver gets a plain pointer; virtual_ keeps the ownership, so Close uninstalls the driver
    // before destroying it.
    PadDriver::Install(virtual_.get());
    // Pads plugged in before the start arrive as added events too.
    return true;
}

void SdlGamepads::Close() {
    if (!open_) return;
    PadDriver::Install(nullptr);
    // Destroying the driver detaches its pad through SDL, so this and the closing of the pads come
    // before the subsystem quits.
    virtual_.reset();
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    // The game's view of the pads stays as it was: closing is the end of the run, not a pad
    // pulled out, and the run report still tells what was plugged in.
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

void SdlGamepads::Added(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning("Controllers: cannot open controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Pads are keyed by instance id, since later button, axis and removal events carry that and
    // not the device index.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad); // opened twice: SDL counts the references
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info("Controllers: \"{}\" connected", name ? name : "controller");
    Gamepad::SetConnected(static_cast<int>(pads_.size()), name ? name : "controller");
}

void SdlGamepads::Removed(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // The name belongs to the open controller, so it is fetched and logged before the close.
    const char* name = SDL_GameControllerName(it->second);
    Log::Info("Controllers: \"{}\" disconnected", name ? name : "controller");
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    Gamepad::SetConnected(static_cast<int>(pads_.size()), "");
}

bool SdlGamepads::HandleEvent(const SDL_Event& e) {
    if (!open_) return false;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // The same field means two things: a device index when a pad is added, an instance id when
        // it is removed.
        Added(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Removed(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Input from a pad that is not in pads_ is ignored, yet the event still counts as taken.
        // The axis case does the same, and also drops axis numbers outside PadAxis before the
        // cast.
        if (pads_.count(e.cbutton.which))
            Gamepad::SetButton(FromSdl(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (pads_.count(e.caxis.which) && e.caxis.axis < static_cast<Uint8>(PadAxis::Count))
            Gamepad::SetAxis(static_cast<PadAxis>(e.caxis.axis), AxisValue(e.caxis.value));
        return true;
    default:
        return false;
    }
}

// Polling removes every event from the queue, whether or not HandleEvent takes it, so this must
// not run beside a window's loop, which would lose its key and window events.
void SdlGamepads::Pump() {
    if (!open_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

} // namespace engine
