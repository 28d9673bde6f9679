// Unit manager: teamsets, referees and competition records.
#pragma once

#include <cstdint>
#include <string>

bool LoadReferees(const std::string& name);
bool LoadTeamset(const std::string& name);
void FitTeamNames();
void SetupCompetition(int32_t teams, int32_t legs, int32_t pointsForWin, uint8_t twoLegs,
                      uint8_t twoLegFinal, uint8_t awayGoals);
