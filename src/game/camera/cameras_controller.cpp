#include "game/camera/cameras_controller.h"

namespace hs::game {

void CamerasController::CameraShake() {}

}  // namespace hs::game
