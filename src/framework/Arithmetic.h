// The greatest common divisor, a real number made an int, and element moves inside fixed arrays.
#pragma once

#include <cstdint>

// 1 when either value is below 1.
int CalcGCD(int a, int b);

// Truncated toward zero and held in the range of int (a real beyond it is undefined as an int);
// 0 for a value that is no number.
int RealToInt(double value);

// Moves the element at index from to index to, the elements between shifting
// one place towards from. 0 for a null array or an index outside, the array
// then unchanged.
int MoveWordArrayItem(uint16_t* array, int size, uint16_t from, uint16_t to);
int MoveDWordArrayItem(uint32_t* array, int count, uint16_t from, uint16_t to);
