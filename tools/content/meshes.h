// The card-flip transition's two meshes: the card carrying the captured screen (59) and the
// frame around it (58), in the game's left-handed space (x right, y up, z away from the camera
// at (0, 0, -2500)). Front faces wind clockwise as the camera sees them.
#pragma once

#include <string>

std::string CardMeshText();   // entry 59
std::string FrameMeshText();  // entry 58
