/*
 * Declares functions that put one picture into a Canvas the caller owns, together with the colour
 * INK and two helpers that draw nothing. Star and EllipseArc take no Canvas: they return their
 * points by value and leave filling or stroking to the caller. The picture functions return
 * nothing, so their result is the change to the Canvas passed by reference.
 */
#pragma once
// Small reusable pictures (sword, heart, bolt, coin ...) drawn into a canvas at a position and size;
// icons, pickups and effects are made of them. Sizes are the picture's rough height in pixels.
#include <vector>

#include "tools/artgen/Canvas.h"

namespace Tools::Art::Symbols {

// Extern makes this a declaration of one shared object. Initialisers of globals in other source
// files should not read it, because the order in which source files set up their globals is not
// fixed.
extern const Color INK;

std::vector<Point> Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
std::vector<Point> EllipseArc(float cx, float cy, float rx, float ry, float a0, float a1, int steps = 24);

void Sword(Canvas& c, float x, float y, float angle, float length, Color blade = Hex(0xDCE2E8));
void Axe(Canvas& c, float x, float y, float angle, float length);
void Bow(Canvas& c, float cx, float cy, float size);
void ArrowShape(Canvas& c, float x0, float y0, float x1, float y1, float width, Color shaft, Color head);
void Shield(Canvas& c, float cx, float cy, float size, Color base, Color trim);
void Heart(Canvas& c, float cx, float cy, float size, Color color);
void Bolt(Canvas& c, float cx, float cy, float size, Color color);
void Coin(Canvas& c, float cx, float cy, float radius, float squeeze = 1);
void Gem(Canvas& c, float cx, float cy, float size, Color color);
void Skull(Canvas& c, float cx, float cy, float size, Color bone = Hex(0xF0EAD8));
void Flame(Canvas& c, float cx, float cy, float size, Color outer, Color inner);
void Snowflake(Canvas& c, float cx, float cy, float size, Color color);
void Potion(Canvas& c, float cx, float cy, float size, Color liquid);
void Plus(Canvas& c, float cx, float cy, float size, Color color);
void Boot(Canvas& c, float cx, float cy, float size, Color color);
void Helmet(Canvas& c, float cx, float cy, float size, Color color);
void Chest(Canvas& c, float cx, float cy, float size, Color wood, Color metal);
void Gravestone(Canvas& c, float cx, float cy, float size);
void Cage(Canvas& c, float cx, float cy, float size, Color bars);
void Blade(Canvas& c, float cx, float cy, float size, float rotation);
void Orb(Canvas& c, float cx, float cy, float radius, Color core, Color glow);
void Rune(Canvas& c, float cx, float cy, float size, Color stone, Color glyph, int pattern);

}  // namespace Tools::Art::Symbols
