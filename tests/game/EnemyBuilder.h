#pragma once
// The red army's vehicles and towers as the game makes them: the game's own unit templates
// (enemy and boss tanks, the three transports, the tower, with the soldier model their riders
// and gunners use, the wreck and blast effects they leave, the animation controllers and the
// materials) copied into the test's content folder, so a test spawns each unit exactly as a
// segment places it.
#include "ContentFolder.h"
#include "SoldierBuilder.h"

namespace combat_test {

inline void UseGameUnits(ContentFolder& content) {
    UseGameSoldier(content);
    for (const char* file : {"templates/units/RedTank.json",
                             "templates/units/BossTank.json",
                             "templates/units/Bike.json",
                             "templates/units/BTR.json",
                             "templates/units/Hammer.json",
                             "templates/units/Tower.json",
                             "templates/units/Mine.json",
                             "templates/ui/RadianTimer.json",
                             "templates/effects/WreckExplosion.json",
                             "templates/effects/BlastDebris.json",
                             "templates/effects/BlastSmoke.json",
                             "assets/anim/RobotTank.json",
                             "assets/materials/Visor.json",
                             "assets/materials/Sandbag.json",
                             "assets/materials/Scorched.json",
                             "assets/materials/TargetCircle.json",
                             "assets/materials/MineZone.json",
                             "assets/materials/MineDisc.json",
                             "assets/materials/MineLamp.json",
                             "assets/meshes/MineZoneRing.json"})
        content.CopyFromGame(file);
}

} // namespace combat_test
