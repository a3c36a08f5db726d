#pragma once
// The level-up screen of a restaurant: its template in the HUD's document, the character's own view (a camera
// on a layer of its own, far below the floor, that draws over the game and under the HUD: a dimmed backdrop,
// turning rays of light, a pedestal, the dressed player figure that jumps and confetti), the screen's sounds,
// and the screen itself. The figure's jump dresses it for the new level as it lands.
namespace ps {

class GameObject;
class LevelUpUI;
class World;

namespace kit {

// Build it after the HUD, in the same batch.
LevelUpUI& LevelUpScreen(World& world, GameObject& hud);

}  // namespace kit
}  // namespace ps
