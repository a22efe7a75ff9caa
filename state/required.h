// A field of a table that every entry must write. It has no default, so an
// entry that leaves it out, or names the fields out of their order, does not
// compile instead of taking 0; it reads as the value it holds.
#pragma once

template <class T>
struct Required {
    T value;
    constexpr Required(T v) : value(v) {}  // NOLINT: written as `.field = value`
    constexpr operator T() const { return value; }
};
