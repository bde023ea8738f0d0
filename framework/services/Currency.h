#pragma once

// The currencies the game reports; sent by name.
enum class Currency { Money = 0 };

inline const char* CurrencyName(Currency currency) {
    return currency == Currency::Money ? "Money" : "Unknown";
}
