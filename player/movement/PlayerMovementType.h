/*
 * Names two kinds of movement with explicit values 0 and 1.
 */
#pragma once

enum class PlayerMovementType { Default = 0, Rigidbody = 1 };
