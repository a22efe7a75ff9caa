/*
 * Holds one action number as a compile-time constant, including nothing itself.
 */
#pragma once
constexpr int RAVO_NOVA_FLARE = 60;
