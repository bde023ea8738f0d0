/*
 * Gives a pointer to the root's own record, not a copy.
 */
#include "framework/core/SavedGame.h"

#include "framework/flow/GameManager.h"

GameData* SavedGame() {
    return GameManager::HasInstance() ? &GameManager::Instance()->data : nullptr;
}
