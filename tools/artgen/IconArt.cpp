/*
 * Draws the cells of the "icons" atlas from shapes and symbols in code. The name lists give the
 * loops in BuildIconAtlas what to draw; each name goes both into the cell's name and, directly or
 * as an index, to a drawing function that picks the picture with string comparisons or a switch.
 * MakeIcon turns such a function into a finished, outlined canvas, which goes to the builder.
 * Lists and drawing functions are tied only by equal strings and, for skills, by position, so a
 * change to one needs the matching change in the other.
 */
#include "tools/artgen/IconArt.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/artgen/AtlasBuilder.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Symbols.h"
#include "tools/artgen/UiArt.h"

namespace Tools::Art {

namespace {

using namespace Symbols;
// Arc angles are radians and y grows downwards, so PI to 2 * PI is the upper half of a circle (the
// backpack's handle, the lock's shackle) and 0 to PI the lower half (the magnet's bend).
constexpr float PI = std::numbers::pi_v<float>;
// The middle of the icon. Pictures are laid out as offsets from it on both axes, except in
// MapIcon, which uses plain coordinates.
constexpr float C = ICON_SIZE / 2.0f;

using Draw = std::function<void(Canvas&)>;

// Calls draw at once on a new canvas and keeps no copy of it, which is why callers may pass
// lambdas that capture loop variables by reference. The outline comes last because it has to go
// round the finished picture; shapes drawn after it would have no ink edge.
Canvas MakeIcon(const Draw& draw, float outline = 1.8f) {
    Canvas canvas(ICON_SIZE, ICON_SIZE);
    draw(canvas);
    canvas.Outline(INK, outline);
    return canvas;
}

// A round coloured badge behind a skill's picture.
void Badge(Canvas& c, Color color) {
    // The light spot sits up and left of the middle, at C - 8, C - 10, as with the other shaded
    // shapes here, so the icons look lit from one side. The ring at radius 26 lies just inside the
    // disc's edge at 28.
    c.Circle(C, C, 28, Shade(C - 8, C - 10, 30, color, 0.4f));
    c.Ring(C, C, 26, 2.5f, Lighten(color, 0.35f));
}

// Picks the symbol by exact, case-sensitive type name. It paints no background, so ItemSpriteIcon
// and ItemTypeBadge can lay their own disc first. A name without a branch draws nothing and
// reports nothing, so a new entry in ItemTypeNames needs a branch here too.
void ItemIcon(Canvas& c, const std::string& type) {
    if (type == "Undefined") {
        c.Circle(C, C, 20, Shade(C - 6, C - 6, 22, Hex(0x8A8F98)));
        // The hook of the question mark: from the left (PI) over the top to 45 degrees below the
        // right side (2.25 * PI), ending near C + 5.7, C - 0.3. The short line then leads it back
        // to the middle above the dot.
        c.Arc(C, C - 6, 8, PI * 1.0f, PI * 2.25f, 5, Hex(0xFFFFFF));
        c.Line(C + 3, C + 1, C, C + 6, 2.5f, Hex(0xFFFFFF));
        c.Circle(C, C + 13, 3, Hex(0xFFFFFF));
    } else if (type == "Currency") {
        Coin(c, C - 8, C + 6, 14);
        Coin(c, C + 8, C - 4, 14);
    } else if (type == "Loot") {
        c.Ellipse(C, C + 8, 20, 18, Shade(C - 6, C, 22, Hex(0xB58A52)));
        c.Polygon({{C - 8, C - 10}, {C + 8, C - 10}, {C + 12, C - 20}, {C - 12, C - 20}}, Hex(0xB58A52));
        c.Line(C - 10, C - 10, C + 10, C - 10, 2.5f, Hex(0x6B4424));
        Coin(c, C, C + 8, 7);
    } else if (type == "Material") {
        // An ingot from three faces: a lightened top, a shaded front and a darkened right side.
        // They share corners such as C + 10, C + 4, so moving one corner means moving it in each
        // face that uses it, or a gap opens.
        c.Polygon({{C - 22, C + 4}, {C - 12, C - 8}, {C + 20, C - 8}, {C + 10, C + 4}},
                  Lighten(Hex(0xB0B8C4), 0.2f));
        c.Polygon({{C - 22, C + 4}, {C + 10, C + 4}, {C + 10, C + 16}, {C - 22, C + 16}},
                  Shade(C, C, 24, Hex(0xA0A8B4)));
        c.Polygon({{C + 10, C + 4}, {C + 20, C - 8}, {C + 20, C + 4}, {C + 10, C + 16}},
                  Darken(Hex(0xA0A8B4), 0.3f));
    } else if (type == "Supply") {
        Potion(c, C, C + 2, 50, Hex(0xE0443A));
    } else if (type == "Recipe") {
        c.RoundRect(C - 16, C - 20, 32, 40, 3, Shade(C - 6, C - 8, 30, Hex(0xF1E2B8)));
        c.RoundRect(C - 19, C - 24, 38, 8, 4, Hex(0xC9A96E));
        c.RoundRect(C - 19, C + 16, 38, 8, 4, Hex(0xC9A96E));
        for (float y : {C - 10, C - 3, C + 4}) c.Line(C - 10, y, C + 10, y, 1.3f, Hex(0x8A7450));
    } else if (type == "Weapon") {
        Sword(c, C - 16, C + 16, -PI / 4, 44);
    } else if (type == "Shield") {
        Shield(c, C, C, 48, Hex(0x3F6FD1), Hex(0xE5B83B));
    } else if (type == "Armor") {
        c.Polygon({{C - 14, C - 20},
                   {C - 6, C - 14},
                   {C + 6, C - 14},
                   {C + 14, C - 20},
                   {C + 24, C - 10},
                   {C + 16, C - 2},
                   {C + 14, C + 20},
                   {C - 14, C + 20},
                   {C - 16, C - 2},
                   {C - 24, C - 10}},
                  Shade(C - 6, C - 8, 30, Hex(0xA7B0BC)));
        c.Line(C, C - 12, C, C + 18, 1.5f, Hex(0x5F6873));
    } else if (type == "Helmet") {
        Helmet(c, C, C + 2, 48, Hex(0xA7B0BC));
    } else if (type == "Pauldrons") {
        c.Ellipse(C, C + 2, 22, 15, Shade(C - 6, C - 6, 24, Hex(0xA7B0BC)));
        c.Arc(C, C + 4, 14, PI * 0.1f, PI * 0.9f, 2.5f, Hex(0x5F6873));
        c.Polygon({{C - 4, C - 10}, {C, C - 24}, {C + 4, C - 10}}, Hex(0xE5B83B));
    } else if (type == "Bracers") {
        c.RoundRect(C - 12, C - 18, 24, 36, 6, Shade(C - 4, C - 8, 24, Hex(0x9A6434)));
        for (float y : {C - 10, C, C + 10}) c.Line(C - 11, y, C + 11, y, 1.8f, Hex(0xD4A66A));
    } else if (type == "Gloves") {
        c.RoundRect(C - 12, C - 6, 24, 24, 8, Shade(C - 4, C, 20, Hex(0x9A6434)));
        // Four fingers 6 apart, at x = C - 9, C - 3, C + 3 and C + 9, which keeps them inside the
        // palm's 24 wide block. The slanted line after the loop is the thumb.
        for (int i = 0; i < 4; ++i)
            c.Line(C - 9 + i * 6.0f, C - 4, C - 9 + i * 6.0f, C - 18, 3, Hex(0x9A6434));
        c.Line(C - 12, C + 4, C - 20, C - 4, 3.5f, Hex(0x9A6434));
        c.Rect(C - 12, C + 14, 24, 6, Hex(0x5E3B1C));
    } else if (type == "Vest") {
        c.Polygon({{C - 14, C - 20},
                   {C - 4, C - 8},
                   {C + 4, C - 8},
                   {C + 14, C - 20},
                   {C + 18, C + 20},
                   {C - 18, C + 20}},
                  Shade(C - 6, C - 6, 30, Hex(0xC2403A)));
        c.Polygon({{C - 6, C - 2}, {C + 6, C - 2}, {C + 6, C + 8}, {C, C + 13}, {C - 6, C + 8}},
                  Hex(0xF2C14E));
    } else if (type == "Belt") {
        // Strap, buckle and the buckle's opening are painted in that order. The opening reuses the
        // strap's colour, so the strap seems to show through the gold.
        c.RoundRect(C - 26, C - 5, 52, 10, 3, Hex(0x6B4424));
        c.RoundRect(C - 9, C - 10, 18, 20, 3, Shade(C - 3, C - 4, 14, Hex(0xE5B83B)));
        c.Rect(C - 3, C - 4, 6, 8, Hex(0x6B4424));
    } else if (type == "Leggings") {
        c.Polygon({{C - 16, C - 20},
                   {C + 16, C - 20},
                   {C + 18, C + 22},
                   {C + 4, C + 22},
                   {C, C - 4},
                   {C - 4, C + 22},
                   {C - 18, C + 22}},
                  Shade(C - 6, C - 6, 30, Hex(0x3F6FD1)));
        c.Rect(C - 16, C - 20, 32, 6, Hex(0x23438A));
    } else if (type == "Boots") {
        Boot(c, C, C, 44, Hex(0x8A5A30));
    } else if (type == "Jewelry") {
        // The ring is the default for "Jewelry"; amulets share the type but bring their own symbol
        // in ItemSprites.
        c.Ring(C, C + 6, 15, 6, Linear(C - 15, C, Hex(0xFFF1A8), C + 15, C + 20, Hex(0xC8921E)));
        Gem(c, C, C - 12, 20, Hex(0xD83A8A));
    } else if (type == "Backpack") {
        c.RoundRect(C - 17, C - 16, 34, 38, 9, Shade(C - 6, C - 6, 30, Hex(0x9A6434)));
        c.RoundRect(C - 17, C - 16, 34, 16, 8, Darken(Hex(0x9A6434), 0.15f));
        c.Arc(C, C - 16, 8, PI, 2 * PI, 3, Hex(0x5E3B1C));
        c.RoundRect(C - 4, C - 4, 8, 8, 2, Hex(0xE5B83B));
        c.RoundRect(C - 11, C + 6, 22, 12, 3, Darken(Hex(0x9A6434), 0.1f));
    } else if (type == "Container") {
        Chest(c, C, C + 4, 50, Hex(0x9A6434), Hex(0xE5B83B));
    } else if (type == "Booster") {
        c.Polygon({{C, C - 24},
                   {C + 16, C - 4},
                   {C + 7, C - 4},
                   {C + 7, C + 22},
                   {C - 7, C + 22},
                   {C - 7, C - 4},
                   {C - 16, C - 4}},
                  Linear(C, C - 24, Hex(0x9CF06A), C, C + 22, Hex(0x2E9E3A)));
    } else if (type == "Coupon") {
        c.RoundRect(C - 24, C - 14, 48, 28, 4, Shade(C - 6, C - 6, 30, Hex(0xF2C14E)));
        c.Circle(C - 24, C, 5, Color{});
        // Steps of 5 are exact in float here, so the loop does reach C + 10 and draws five
        // perforation dots: C - 10, C - 5, C, C + 5 and C + 10.
        for (float y = C - 10; y <= C + 10; y += 5) c.Circle(C + 10, y, 1.2f, Hex(0x8A6A20));
        c.Polygon(Star(C - 5, C, 8, 3.5f, 5), Hex(0xD83A4A));
    } else if (type == "Fragment") {
        c.Polygon({{C - 20, C - 4}, {C - 10, C - 20}, {C - 2, C - 6}, {C - 12, C + 6}},
                  Shade(C - 12, C - 10, 16, Hex(0x8AD0F0)));
        c.Polygon({{C + 2, C - 14}, {C + 20, C - 10}, {C + 14, C + 8}, {C + 2, C + 2}},
                  Shade(C + 8, C - 6, 16, Hex(0x8AD0F0)));
        c.Polygon({{C - 8, C + 10}, {C + 6, C + 8}, {C + 2, C + 22}}, Shade(C, C + 14, 10, Hex(0x8AD0F0)));
    } else if (type == "Token") {
        std::vector<Point> hex;
        // Corners lie every 60 degrees on a circle of radius 22, starting at the right: i = 0
        // gives C + 22, C and i = 1 gives about C + 11, C + 19. The hexagon therefore points left
        // and right and has flat edges at top and bottom.
        for (int i = 0; i < 6; ++i)
            hex.push_back({C + std::cos(PI / 3 * i) * 22, C + std::sin(PI / 3 * i) * 22});
        c.Polygon(hex, Shade(C - 6, C - 6, 26, Hex(0x9C5BD6)));
        c.Polygon(Star(C, C, 11, 5, 5), Hex(0xFFF1A8));
    }
}

// One item's picture: its type's symbol (or its own, for weapons told apart by shape) on a glow in the
// item's colour, with a small gem of that colour as the detail.
struct ItemSprite {
    // Used unchanged as the cell name, so it carries its own "icon_" prefix.
    std::string Name;
    // Must be a name ItemIcon knows when Symbol is empty; otherwise the icon shows only the glow
    // and the gem. With a Symbol set, drawing does not use it.
    std::string Type;
    // Colours the glow and the corner gem, not the type's symbol: a common and an epic shield show
    // the same shield on different glows.
    Color Accent;
    std::function<void(Canvas&)> Symbol;  // empty: the type's symbol
};

// Short form that keeps the table below readable. The colours come from RarityColor, so item icons
// follow the rarity colours used elsewhere.
Color Rarity(int rarity) { return RarityColor(rarity); }

// The arc is the back of the chain and ends near C - 17 and C + 17 at about C - 11, close to where
// the two strands start. The strands meet at C, C + 4, and the gem is drawn last so that it lies
// over that joint.
void Amulet(Canvas& c, Color gem) {
    c.Arc(C, C - 8, 17, PI * 1.05f, PI * 1.95f, 2.5f, Hex(0xE5B83B));
    c.Line(C - 16, C - 13, C, C + 4, 2, Hex(0xE5B83B));
    c.Line(C + 16, C - 13, C, C + 4, 2, Hex(0xE5B83B));
    Gem(c, C, C + 10, 22, gem);
}

// Built once on the first call and handed out by reference. Rows are added to the atlas in table
// order. The trailing {} is an empty function, which makes ItemSpriteIcon fall back to the type's
// symbol.
const std::vector<ItemSprite>& ItemSprites() {
    static const std::vector<ItemSprite> sprites = {
        {"icon_weapon_short_sword", "Weapon", Rarity(0), {}},
        {"icon_weapon_dawn_blade", "Weapon", Hex(0xFF9A4A),
         [](Canvas& c) { Sword(c, C - 17, C + 17, -PI / 4, 48, Hex(0xFFE08A)); }},
        {"icon_weapon_ember_axe", "Weapon", Hex(0xE0443A), [](Canvas& c) { Axe(c, C - 12, C + 18, -PI / 5, 44); }},
        {"icon_weapon_frost_lance", "Weapon", Hex(0x7FE3FF),
         [](Canvas& c) { ArrowShape(c, C - 20, C + 20, C + 20, C - 20, 3, Hex(0x8A5A30), Hex(0xBFF2FF)); }},
        {"icon_weapon_hunting_bow", "Weapon", Hex(0x4A8A3A), [](Canvas& c) { Bow(c, C, C, 46); }},
        {"icon_weapon_storm_wand", "Weapon", Hex(0xFFE14A),
         [](Canvas& c) {
             c.Line(C - 14, C + 20, C + 6, C - 6, 3, Hex(0x8A5A30));
             Bolt(c, C + 10, C - 12, 22, Hex(0xFFE14A));
         }},
        {"icon_shield_common", "Shield", Rarity(0), {}},
        {"icon_shield_rare", "Shield", Rarity(2), {}},
        {"icon_shield_epic", "Shield", Rarity(3), {}},
        {"icon_armor_common", "Armor", Rarity(0), {}},
        {"icon_armor_uncommon", "Armor", Rarity(1), {}},
        {"icon_armor_legendary", "Armor", Rarity(5), {}},
        {"icon_helmet_common", "Helmet", Rarity(0), {}},
        {"icon_helmet_rare", "Helmet", Rarity(2), {}},
        {"icon_helmet_mythic", "Helmet", Rarity(4), {}},
        {"icon_pauldrons_uncommon", "Pauldrons", Rarity(1), {}},
        {"icon_pauldrons_epic", "Pauldrons", Rarity(3), {}},
        {"icon_bracers_common", "Bracers", Rarity(0), {}},
        {"icon_bracers_rare", "Bracers", Rarity(2), {}},
        {"icon_gloves_common", "Gloves", Rarity(0), {}},
        {"icon_gloves_epic", "Gloves", Rarity(3), {}},
        {"icon_vest_uncommon", "Vest", Rarity(1), {}},
        {"icon_vest_rare", "Vest", Rarity(2), {}},
        {"icon_belt_common", "Belt", Rarity(0), {}},
        {"icon_belt_mythic", "Belt", Rarity(4), {}},
        {"icon_leggings_common", "Leggings", Rarity(0), {}},
        {"icon_leggings_rare", "Leggings", Rarity(2), {}},
        {"icon_boots_common", "Boots", Rarity(0), {}},
        {"icon_boots_uncommon", "Boots", Rarity(1), {}},
        {"icon_boots_legendary", "Boots", Rarity(5), {}},
        {"icon_ring_rare", "Jewelry", Rarity(2), {}},
        {"icon_ring_epic", "Jewelry", Rarity(3), {}},
        {"icon_amulet_uncommon", "Jewelry", Rarity(1), [](Canvas& c) { Amulet(c, Rarity(1)); }},
        {"icon_amulet_mythic", "Jewelry", Rarity(4), [](Canvas& c) { Amulet(c, Rarity(4)); }},
        {"icon_backpack_common", "Backpack", Rarity(0), {}},
        {"icon_backpack_epic", "Backpack", Rarity(3), {}},
        {"icon_currency_gold_pouch", "Currency", Hex(0xF2B632),
         [](Canvas& c) {
             c.Ellipse(C, C + 6, 18, 17, Shade(C - 6, C, 20, Hex(0x9A6434)));
             c.Polygon({{C - 7, C - 10}, {C + 7, C - 10}, {C + 11, C - 18}, {C - 11, C - 18}}, Hex(0x9A6434));
             c.Line(C - 9, C - 10, C + 9, C - 10, 2.5f, Hex(0xE5B83B));
             Coin(c, C + 12, C + 14, 8);
         }},
        {"icon_loot_monster_fang", "Loot", Hex(0xF0EAD8),
         [](Canvas& c) {
             c.Polygon({{C - 12, C - 20}, {C + 12, C - 20}, {C + 2, C + 22}, {C - 1, C + 22}},
                       Linear(C, C - 20, Hex(0xFFFBEA), C, C + 22, Hex(0xC8BC98)));
             c.Rect(C - 13, C - 22, 26, 6, Hex(0x8A3A3A));
         }},
        {"icon_material_iron_ore", "Material", Hex(0x8A8F98), {}},
        {"icon_supply_healing_potion", "Supply", Hex(0xE0443A), {}},
        {"icon_recipe_ember_axe", "Recipe", Hex(0xE0443A), {}},
        {"icon_fragment_dawn_blade", "Fragment", Hex(0xFF9A4A), {}},
        {"icon_token_arena", "Token", Hex(0x9C5BD6), {}},
        {"icon_container_wooden_chest", "Container", Hex(0x9A6434), {}},
        {"icon_coupon_shop_discount", "Coupon", Hex(0xF2C14E), {}},
        {"icon_booster_experience", "Booster", Hex(0x4AB83A), {}},
    };
    return sprites;
}

// Paints back to front: glow, symbol, corner gem. The glow is partly transparent, going from a
// light accent at 0.85 in the middle to a dark one at 0.7 at the rim.
void ItemSpriteIcon(Canvas& c, const ItemSprite& sprite) {
    c.Circle(C, C, 30, Radial(C, C, 30, WithAlpha(Lighten(sprite.Accent, 0.25f), 0.85f),
                              WithAlpha(Darken(sprite.Accent, 0.35f), 0.7f)));
    // An empty std::function tests false. The check is required, since calling an empty one throws
    // std::bad_function_call.
    if (sprite.Symbol) {
        sprite.Symbol(c);
    } else {
        ItemIcon(c, sprite.Type);
    }
    // Drawn after the symbol so that a wide picture cannot cover it; the colour stays readable in
    // the lower right corner.
    Gem(c, C + 21, C + 21, 13, sprite.Accent);
}

// A type's mark for the small corner badge: the type's symbol on a dark disc so it reads on any frame.
void ItemTypeBadge(Canvas& c, const std::string& type) {
    c.Circle(C, C, 30, Shade(C - 8, C - 8, 32, Hex(0x2A2636)));
    ItemIcon(c, type);
}

// Takes the text by value and changes that copy, so the caller's name keeps its case. The cast to
// unsigned char is needed because std::tolower is undefined for negative values other than EOF,
// which a plain char may hold.
std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// The index is the skill's position in SkillNames, and the case numbers below follow that order.
// It must not be negative, because the remainder that picks the badge colour would be negative
// too.
void SkillIcon(Canvas& c, int index) {
    // One badge colour per skill, in SkillNames order: 22 entries for 22 names. A new skill needs
    // a colour here, a case below and a new divisor in the Badge call; otherwise its colour wraps
    // round, index 22 taking that of index 0.
    static const Color badge[] = {Hex(0x4A8A3A), Hex(0x3A5AC8), Hex(0x3A5AC8), Hex(0x4A8A3A), Hex(0x8A6A2A),
                                  Hex(0xC8962A), Hex(0x5A4A8A), Hex(0x6A3A8A), Hex(0xC8562A), Hex(0xC8562A),
                                  Hex(0x2A9AA8), Hex(0x6AA83A), Hex(0x6A7484), Hex(0x5A5A6A), Hex(0x8A2A3A),
                                  Hex(0xD8562A), Hex(0x3A8AD8), Hex(0x6A6A8A), Hex(0x7A6A5A), Hex(0x4A9A2A),
                                  Hex(0x3A6AB8), Hex(0x4A4AB8)};
    Badge(c, badge[index % 22]);
    Color white = Hex(0xFFFFFF);
    switch (index) {
        case 0:  // arrows in all directions
            for (int i = 0; i < 8; ++i) {
                // Eight directions, 45 degrees apart. Each arrow runs from radius 6 to radius 24,
                // which leaves the middle open: for i = 1 it goes from about C + 4.2 to C + 17 on
                // both axes.
                float a = PI / 4 * i;
                ArrowShape(c, C + std::cos(a) * 6, C + std::sin(a) * 6, C + std::cos(a) * 24,
                           C + std::sin(a) * 24, 3, Hex(0x8A5A30), white);
            }
            break;
        case 1:
            Bolt(c, C, C, 46, Hex(0xFFE14A));
            break;
        case 2:
            Bolt(c, C - 10, C - 6, 26, Hex(0xFFE14A));
            Bolt(c, C + 10, C - 2, 22, Hex(0xFFE14A));
            Bolt(c, C, C + 12, 20, Hex(0xFFE14A));
            break;
        case 3:
            for (float y : {C - 12, C, C + 12}) ArrowShape(c, C - 20, y, C + 22, y, 3, Hex(0x8A5A30), white);
            break;
        case 4:  // magnet
            // The bend has radius 14 and width 10, so it covers 9 to 19 from the middle. That
            // matches the two arms, which span C - 19 to C - 9 and C + 9 to C + 19. Change the
            // radius or width and the arms no longer line up.
            c.Arc(C, C - 2, 14, 0, PI, 10, Hex(0xD83A3A));
            c.Rect(C - 19, C - 16, 10, 14, Hex(0xD83A3A));
            c.Rect(C + 9, C - 16, 10, 14, Hex(0xD83A3A));
            c.Rect(C - 19, C - 20, 10, 6, white);
            c.Rect(C + 9, C - 20, 10, 6, white);
            break;
        case 5:
            Coin(c, C - 4, C + 2, 16);
            // The same green plus, at the same place and size, marks the gold, health and attack
            // damage skills (cases 5, 7 and 8). Change them together to keep the three alike.
            Plus(c, C + 14, C - 12, 14, Hex(0x9CF06A));
            break;
        case 6:
            Gravestone(c, C, C + 4, 40);
            c.Circle(C + 12, C - 16, 7, Hex(0xFFE08A, 0.9f));
            break;
        case 7:
            Heart(c, C - 2, C + 2, 36, Hex(0xE8384A));
            Plus(c, C + 14, C - 12, 14, Hex(0x9CF06A));
            break;
        case 8:
            Sword(c, C - 14, C + 14, -PI / 4, 36);
            Plus(c, C + 14, C - 12, 14, Hex(0x9CF06A));
            break;
        case 9:
            Sword(c, C - 10, C + 14, -PI / 4, 32);
            // Speed lines behind the sword. The d * 0.3f shift slants the group: the top line
            // starts at C - 26.4, the middle one at C - 24 and the bottom one at C - 21.6.
            for (float d : {-8.0f, 0.0f, 8.0f})
                c.Line(C - 24 + d * 0.3f, C - 4 + d, C - 12 + d * 0.3f, C - 4 + d, 1.6f, white);
            break;
        case 10:
            Boot(c, C + 4, C, 30, Hex(0x8A5A30));
            for (float d : {-8.0f, 0.0f, 8.0f}) c.Line(C - 24, C + d, C - 12, C + d, 1.8f, white);
            break;
        case 11:  // divide: one blob into two
            c.Circle(C - 9, C + 4, 11, Shade(C - 12, C, 12, Hex(0x9CE86A)));
            c.Circle(C + 11, C - 6, 9, Shade(C + 8, C - 9, 10, Hex(0x9CE86A)));
            c.Line(C - 2, C - 16, C + 6, C + 16, 1.6f, white);
            break;
        case 12:  // iron bastion: a tower shield
            c.RoundRect(C - 14, C - 20, 28, 40, 5, Shade(C - 6, C - 8, 26, Hex(0xA7B0BC)));
            // Three battlements, each centred on x by the 2.5 offset for its width of 5. They
            // reach from C - 24 to C - 18 and so overlap the shield's top edge at C - 20, leaving
            // no gap.
            for (float x : {C - 9, C, C + 9}) c.Rect(x - 2.5f, C - 24, 5, 6, Hex(0xA7B0BC));
            c.Line(C, C - 14, C, C + 14, 2, Hex(0x5F6873));
            break;
        case 13:
            Cage(c, C, C + 2, 44, Hex(0xC8CDD3));
            break;
        case 14:
            // The flame goes first so that the skull stands in front of it.
            Flame(c, C, C - 4, 40, Hex(0xE8562A), Hex(0xFFD24A));
            Skull(c, C, C + 6, 24);
            break;
        case 15:
            Orb(c, C, C, 22, Hex(0xFF7A1A), Hex(0xFFB03A));
            Flame(c, C, C, 22, Hex(0xFF5A1A), Hex(0xFFE07A));
            break;
        case 16:
            Orb(c, C, C, 22, Hex(0x5AC8F8), Hex(0xBCEBFF));
            Snowflake(c, C, C, 26, white);
            break;
        case 17:
            Blade(c, C, C, 42, 0.3f);
            c.Ring(C, C, 22, 1.8f, WithAlpha(white, 0.7f));
            break;
        case 18:  // golem head
            c.RoundRect(C - 16, C - 16, 32, 32, 8, Shade(C - 6, C - 8, 24, Hex(0x8F9BB0)));
            c.RoundRect(C - 10, C - 6, 7, 5, 2, Hex(0x5FF2FF));
            c.RoundRect(C + 3, C - 6, 7, 5, 2, Hex(0x5FF2FF));
            c.Polyline({{C - 8, C + 8}, {C, C + 5}, {C + 8, C + 8}}, 1.5f, Hex(0x4A5468));
            break;
        case 19:
            c.Ellipse(C, C + 10, 24, 10, Hex(0x7AD83A, 0.8f));
            // Only the first entry names std::tuple; it fixes the element type as three floats,
            // and the braced entries after it convert to that. Each entry is a bubble's x, y and
            // radius.
            for (auto [x, y, r] : {std::tuple{C - 8, C - 2, 6.f},
                                   {C + 6, C - 10, 5.f},
                                   {C + 10, C + 2, 4.f},
                                   {C - 2, C - 16, 3.f}}) {
                c.Circle(x, y, r, Shade(x - 2, y - 2, r, Hex(0x9CF06A)));
            }
            break;
        case 20:
            Shield(c, C, C + 2, 40, Hex(0x3F6FD1), white);
            c.Polygon(Star(C + 14, C - 14, 10, 4, 4), Hex(0xFFE14A));
            break;
        // Reached by index 21, the last name in SkillNames. A higher index would land here as
        // well, so a skill added without its own case shows this picture.
        default:  // mana conversion: a blue drop turning into a red one
            c.Circle(C - 10, C + 4, 9, Shade(C - 12, C, 10, Hex(0x3A8AF0)));
            c.Polygon({{C - 18, C + 1}, {C - 10, C - 14}, {C - 2, C + 1}}, Hex(0x3A8AF0));
            c.Circle(C + 12, C + 4, 9, Shade(C + 10, C, 10, Hex(0xE8384A)));
            c.Polygon({{C + 4, C + 1}, {C + 12, C - 14}, {C + 20, C + 1}}, Hex(0xE8384A));
            // Centred at C + 1, halfway between the drops at C - 10 and C + 12. The angles from
            // 1.2 to 1.8 * PI keep just the top of the circle, a bridge from one drop to the
            // other.
            c.Arc(C + 1, C + 2, 14, PI * 1.2f, PI * 1.8f, 2, white);
            break;
    }
}

// Takes a name from ResourceNames. The last branch has no test of its own, so a resource added to
// the list without a branch gets the ADS screen.
void ResourceIcon(Canvas& c, const std::string& name) {
    if (name == "EXP") {
        c.Circle(C, C, 22, Shade(C - 6, C - 6, 24, Hex(0x2EC07A), 0.45f));
        c.Polygon(Star(C, C + 1, 14, 6, 5), Hex(0xE8FFE0));
    } else if (name == "LEVEL") {
        c.Polygon(Star(C, C + 2, 27, 14, 5), Shade(C - 6, C - 6, 28, Hex(0xF2B632), 0.45f));
        c.Circle(C, C + 2, 9, Hex(0xFFF1A8));
    } else if (name == "GOLD") {
        Coin(c, C, C, 22);
    } else if (name == "DIAMOND") {
        Gem(c, C, C, 48, Hex(0x3AB8F0));
    } else if (name == "ENERGY") {
        Bolt(c, C, C, 50, Hex(0xFFC21A));
    } else {  // ADS: a screen with a play mark
        c.RoundRect(C - 24, C - 18, 48, 34, 6, Shade(C - 8, C - 8, 30, Hex(0x7A4AD8)));
        c.RoundRect(C - 19, C - 13, 38, 24, 3, Hex(0x2A1E44));
        c.Polygon({{C - 5, C - 8}, {C + 8, C - 1}, {C - 5, C + 6}}, Hex(0xFFFFFF));
        c.Rect(C - 10, C + 16, 20, 4, Hex(0x5A3AA8));
    }
}

// Takes a name from TabNames. "Leaderboard" has no test of its own: its trophy is the last branch,
// which a tab added without a branch would show as well.
void TabIcon(Canvas& c, const std::string& name) {
    if (name == "Main") {
        c.Polygon({{C - 24, C - 2}, {C, C - 24}, {C + 24, C - 2}}, Shade(C, C - 16, 26, Hex(0xD8503A)));
        c.Rect(C - 17, C - 4, 34, 24, Shade(C - 6, C, 26, Hex(0xF1E2B8)));
        c.RoundRect(C - 5, C + 6, 10, 14, 2, Hex(0x8A5A30));
    } else if (name == "Shop") {
        c.RoundRect(C - 20, C - 10, 40, 32, 5, Shade(C - 6, C - 2, 28, Hex(0xF2B632)));
        c.Arc(C, C - 10, 10, PI, 2 * PI, 3.5f, Hex(0x8A5A30));
        Coin(c, C, C + 6, 8);
    } else if (name == "Equipment") {
        Helmet(c, C - 6, C - 4, 34, Hex(0xA7B0BC));
        Sword(c, C + 4, C + 20, -PI / 3, 34);
    } else if (name == "Rune") {
        Rune(c, C, C, 50, Hex(0x6A7484), Hex(0x7FE3FF), 2);
    } else {
        c.Rect(C - 6, C + 10, 12, 8, Hex(0xC8921E));
        c.RoundRect(C - 12, C + 16, 24, 6, 2, Hex(0x8A5A30));
        c.Polygon({{C - 16, C - 20}, {C + 16, C - 20}, {C + 12, C}, {C, C + 8}, {C - 12, C}},
                  Shade(C - 6, C - 10, 24, Hex(0xF2B632)));
        // The handles are opposite half circles on the cup's sides. The left one runs from PI / 2
        // to 1.5 * PI, through the left; the right one starts at -PI / 2 so that its range passes
        // through 0, the right.
        c.Arc(C - 16, C - 11, 6, PI * 0.5f, PI * 1.5f, 3, Hex(0xF2B632));
        c.Arc(C + 16, C - 11, 6, -PI * 0.5f, PI * 0.5f, 3, Hex(0xF2B632));
        c.Polygon(Star(C, C - 9, 6, 2.5f, 5), Hex(0xFFF1A8));
    }
}

// The theme is tested twice, for the colours and for the scenery, and the fallbacks differ:
// unknown names get the forest's colours but the snow mountains. A new theme needs an entry in
// sky, in ground and in the branches below.
void MapIcon(Canvas& c, const std::string& theme) {
    Color sky = theme == "desert" ? Hex(0xF8D88A) : (theme == "snow" ? Hex(0xBFE4F8) : Hex(0x9AD4F0));
    Color ground = theme == "desert" ? Hex(0xE0B060) : (theme == "snow" ? Hex(0xF4F8FC) : Hex(0x5FAE3E));
    // The sky fills the whole rounded tile from 4 to 60, and its gradient ends at y = 40. The
    // ground then covers it from 38 down to the same bottom edge at 60, so the end of the gradient
    // is hidden.
    c.RoundRect(4, 4, 56, 56, 10, Linear(0, 4, Lighten(sky, 0.3f), 0, 40, sky));
    c.RoundRect(4, 38, 56, 22, 8, Shade(20, 40, 40, ground, 0.2f));
    if (theme == "forest") {
        for (float x : {18.0f, 34.0f, 48.0f}) {
            // The trunk starts at 36 and the crown's base is at 38. Drawing the crown second hides
            // the trunk's top, so the two join without a gap.
            c.Rect(x - 2, 36, 4, 8, Hex(0x6B4424));
            c.Polygon({{x - 9, 38}, {x, 18}, {x + 9, 38}}, Hex(0x2E7A3A));
        }
    } else if (theme == "desert") {
        c.Circle(46, 16, 7, Hex(0xFFF1A8));
        c.RoundRect(20, 20, 7, 22, 3.5f, Hex(0x4A9A3A));
        c.RoundRect(13, 26, 6, 10, 3, Hex(0x4A9A3A));
        c.RoundRect(28, 24, 6, 10, 3, Hex(0x4A9A3A));
        c.Polygon({{36, 40}, {48, 26}, {60, 40}}, Hex(0xC89048));
    } else {
        c.Polygon({{6, 40}, {24, 14}, {42, 40}}, Hex(0xD8E8F4));
        // The snow cap follows the mountain's slopes: at y = 23 the mountain is about 17.8 to 30.2
        // wide, and the cap uses 18 and 30, just inside. Moving the peak means moving the cap with
        // it.
        c.Polygon({{18, 23}, {24, 14}, {30, 23}, {24, 26}}, Hex(0xFFFFFF));
        c.Polygon({{30, 40}, {46, 20}, {60, 40}}, Hex(0xB8CCE0));
        Snowflake(c, 48, 50, 8, Hex(0xFFFFFF));
    }
}

}  // namespace

// A chest: a lid over a box with bands and a lock; `big` gives the big chest's gold bands on purple wood.
void Chest(Canvas& c, bool big) {
    const Color wood = big ? Hex(0x6A3AA8) : Hex(0x9A6434);
    const Color band = big ? Hex(0xF2C14E) : Hex(0x7A7F88);
    const float w = big ? 52 : 44, h = big ? 30 : 26;
    // The box starts at C - 2 while the lid reaches down to C, so they overlap by 2. The
    // horizontal band from C - 3 to C + 1 is painted later and covers that seam.
    c.RoundRect(C - w / 2, C - 2, w, h, 4, Shade(C - 8, C + 4, 30, wood));
    c.RoundRect(C - w / 2, C - 16, w, 16, 7, Shade(C - 8, C - 12, 26, Mix(wood, Hex(0xFFFFFF), 0.15f)));
    // Both bands are 4 wide and sit 6 in from the sides at either size. For the big chest (w = 52)
    // they cover C - 20 to C - 16 and C + 16 to C + 20.
    for (float x : {C - w / 2 + 6, C + w / 2 - 10}) c.Rect(x, C - 16, 4, 16 + h, band);
    c.Rect(C - w / 2, C - 3, w, 4, band);
    c.RoundRect(C - 5, C - 6, 10, 12, 2, Hex(0xF2C14E));
    c.Circle(C, C, 2, Hex(0x3A2410));
    if (big) c.Polygon(Star(C + 20, C - 20, 9, 4, 5), Hex(0xFFF1A8));
}

// Shop offer pictures: "chest_small", "chest_big", "energy", "gold_0..2" and "diamond_0..2" (a bigger pile
// for a bigger offer).
void ShopIcon(Canvas& c, const std::string& name) {
    // The chests and "energy" must be dealt with before the size is read below, because their
    // names do not end in a digit.
    if (name == "chest_small" || name == "chest_big") return Chest(c, name == "chest_big");
    if (name == "energy") {
        Bolt(c, C - 4, C, 46, Hex(0xFFC21A));
        // A green plus from two bars that cross at C + 21, C - 18.
        c.Rect(C + 14, C - 20, 14, 4, Hex(0x4AB83A));
        c.Rect(C + 19, C - 25, 4, 14, Hex(0x4AB83A));
        return;
    }
    // The last character is the offer's size, so "gold_2" gives 2. The name must not be empty and
    // must end in a digit.
    const int size = name.back() - '0';
    if (name.rfind("gold_", 0) == 0) {
        // Sizes 0, 1 and 2 give 1, 3 and 5 coins; the gems below use the same rule.
        const int coins = 1 + size * 2;
        for (int i = 0; i < coins; ++i) {
            // The column cycles left, middle, right, 14 apart. For a single coin the last factor
            // is 0, which cancels the shift to the left and keeps the coin centred.
            const float x = C + float((i % 3) - 1) * 14.0f * (coins > 1 ? 1.0f : 0.0f);
            // Whole-number division gives the row: coins 0 to 2 lie at C + 12, coins 3 and 4 at C
            // + 2. The upper row is drawn later and so lies on top of the lower one.
            const float y = C + 12 - float(i / 3) * 10.0f;
            Coin(c, x, y, 14, 0.55f);
        }
        return;
    }
    // Names that are not handled above end up here, not only the "diamond_" ones. A new kind of
    // offer needs its own branch before this point.
    const int gems = 1 + size * 2;
    for (int i = 0; i < gems; ++i) {
        const float x = C + float((i % 3) - 1) * 15.0f * (gems > 1 ? 1.0f : 0.0f);
        const float y = C + 10 - float(i / 3) * 14.0f;
        // A lone gem is drawn at 40 instead of 24 so that the smallest offer still fills the icon.
        Gem(c, x, y, gems > 1 ? 24 : 40, Hex(0x3AB8F0));
    }
}

// Each name gets the prefix "shop_" for its cell, as in "shop_gold_1", and goes to ShopIcon as it
// stands.
const std::vector<std::string>& ShopIconNames() {
    static const std::vector<std::string> names{"chest_small", "chest_big", "energy", "gold_0", "gold_1",
                                                "gold_2", "diamond_0", "diamond_1", "diamond_2"};
    return names;
}

// Drives two sets of cells: "item_" with the name as written and "type_" with it in lower case.
const std::vector<std::string>& ItemTypeNames() {
    static const std::vector<std::string> names = {
        "Undefined", "Currency", "Loot",      "Material",  "Supply",  "Recipe", "Weapon",   "Shield",
        "Armor",     "Helmet",   "Pauldrons", "Bracers",   "Gloves",  "Vest",   "Belt",     "Leggings",
        "Boots",     "Jewelry",  "Backpack",  "Container", "Booster", "Coupon", "Fragment", "Token"};
    return names;
}

// The order matters: SkillIcon chooses picture and colour by position. A name inserted in the
// middle shifts the picture of each skill after it, while the cell names still look right. Add new
// skills at the end.
const std::vector<std::string>& SkillNames() {
    static const std::vector<std::string> names = {"SkillMultiDirectionArrow",
                                                   "SkillLightningBig",
                                                   "SkillLightningRandom",
                                                   "SkillMultiShotHorizontal",
                                                   "SkillIncreaseDistanceLootDrop",
                                                   "SkillIncreaseGoldBonus",
                                                   "SkillSummonPet",
                                                   "SkillIncreaseHp",
                                                   "SkillIncreaseAttackDame",
                                                   "SkillIncreaseAttackSpeed",
                                                   "SkillIncreaseMoveSpeed",
                                                   "SkillDivide",
                                                   "SkillIronBastion",
                                                   "SkillPrison",
                                                   "SkillKillDrive",
                                                   "SkillFireOrb",
                                                   "SkillFrostOrb",
                                                   "SkillDanceOfBlade",
                                                   "SkillSummonGolem",
                                                   "SkillPoisonZone",
                                                   "SkillReactiveBlock",
                                                   "SkillManaConversion"};
    return names;
}

const std::vector<std::string>& ResourceNames() {
    static const std::vector<std::string> names = {"EXP", "LEVEL", "GOLD", "DIAMOND", "ENERGY", "ADS"};
    return names;
}

const std::vector<std::string>& TabNames() {
    static const std::vector<std::string> names = {"Main", "Shop", "Equipment", "Rune", "Leaderboard"};
    return names;
}

const std::vector<std::string>& MapThemes() {
    static const std::vector<std::string> names = {"forest", "desert", "snow"};
    return names;
}

// Adds the groups one after another and builds at the end. The second builder argument comes to
// twelve icons with 2 extra pixels each, plus 2 more.
Atlas BuildIconAtlas() {
    AtlasBuilder builder("icons", (ICON_SIZE + 2) * 12 + 2);
    for (const std::string& type : ItemTypeNames()) {
        // Capturing by reference is fine here and in the loops below, because MakeIcon runs the
        // lambda before it returns.
        builder.Add("item_" + type, MakeIcon([&](Canvas& c) { ItemIcon(c, type); }));
    }
    for (const ItemSprite& sprite : ItemSprites()) {
        builder.Add(sprite.Name, MakeIcon([&](Canvas& c) { ItemSpriteIcon(c, sprite); }));
    }
    for (const std::string& type : ItemTypeNames()) {
        // The unknown type gets no "type_undefined" cell; its badge is added further down under
        // the name "type_mystery".
        if (type == "Undefined") continue;
        builder.Add("type_" + Lower(type), MakeIcon([&](Canvas& c) { ItemTypeBadge(c, type); }));
    }
    // What a slot shows for an item it does not reveal yet.
    builder.Add("icon_mystery", MakeIcon([](Canvas& c) {
                    // The same disc and transparency as in ItemSpriteIcon, but in fixed greys and
                    // without the corner gem, so it gives no hint of the item's colour.
                    c.Circle(C, C, 30, Radial(C, C, 30, Hex(0x5A5272, 0.85f), Hex(0x2A2636, 0.7f)));
                    ItemIcon(c, "Undefined");
                }));
    builder.Add("type_mystery", MakeIcon([](Canvas& c) { ItemTypeBadge(c, "Undefined"); }));
    for (std::size_t i = 0; i < SkillNames().size(); ++i) {
        // The cell is named after the skill, but the picture comes from the position i.
        builder.Add("skill_" + SkillNames()[i],
                    MakeIcon([&](Canvas& c) { SkillIcon(c, static_cast<int>(i)); }));
    }
    static const Color runeStones[] = {Hex(0x6A7484), Hex(0x7A6A5A), Hex(0x5A6A7A), Hex(0x6A5A7A)};
    static const Color runeGlow[] = {Hex(0x7FE3FF), Hex(0xFF9A4A), Hex(0x9CF06A), Hex(0xE07AFF)};
    for (int i = 0; i < 8; ++i) {
        builder.Add("rune_" + std::to_string(i), MakeIcon([&](Canvas& c) {
                        // Stones repeat every four runes and the glow changes every second one, so
                        // the eight pairs all differ. Rune 5, for example, takes stone 1, glow 2
                        // and i = 5 as its last argument.
                        Rune(c, C, C, 54, runeStones[i % 4], runeGlow[(i / 2) % 4], i);
                    }));
    }
    builder.Add("rune_mystery", MakeIcon([](Canvas& c) {
                    // Stone and glow get the same colour, and the question mark, shaped as in
                    // ItemIcon's "Undefined", is then drawn over them in yellow.
                    Rune(c, C, C, 54, Hex(0x4A4A5A), Hex(0x4A4A5A), 0);
                    c.Arc(C, C - 6, 8, PI, PI * 2.25f, 5, Hex(0xFFE14A));
                    c.Line(C + 3, C + 1, C, C + 6, 2.5f, Hex(0xFFE14A));
                    c.Circle(C, C + 13, 3, Hex(0xFFE14A));
                }));
    for (const std::string& name : ResourceNames()) {
        builder.Add("resource_" + name, MakeIcon([&](Canvas& c) { ResourceIcon(c, name); }));
    }
    for (const std::string& name : TabNames()) {
        builder.Add("tab_" + name, MakeIcon([&](Canvas& c) { TabIcon(c, name); }));
    }
    for (const std::string& theme : MapThemes()) {
        builder.Add("map_" + theme, MakeIcon([&](Canvas& c) { MapIcon(c, theme); }));
    }
    for (const std::string& name : ShopIconNames())
        builder.Add("shop_" + name, MakeIcon([&](Canvas& c) { ShopIcon(c, name); }));
    builder.Add("lock", MakeIcon([](Canvas& c) {
                    c.Arc(C, C - 6, 11, PI, 2 * PI, 5, Hex(0xA7B0BC));
                    // The shackle's arc ends at C - 11 and C + 11 at height C - 6, and these lines
                    // carry it down to C. The body starts at C - 2 and is drawn afterwards, which
                    // hides their lower ends.
                    c.Line(C - 11, C - 6, C - 11, C, 2.5f, Hex(0xA7B0BC));
                    c.Line(C + 11, C - 6, C + 11, C, 2.5f, Hex(0xA7B0BC));
                    c.RoundRect(C - 16, C - 2, 32, 24, 4, Shade(C - 6, C, 20, Hex(0xF2B632)));
                    c.Circle(C, C + 8, 3.5f, Hex(0x5E3B1C));
                }));
    builder.Add("settings", MakeIcon([](Canvas& c) {
                    // Eight points with radii as close as 24 and 18 read as the teeth of a gear
                    // rather than as a star.
                    c.Polygon(Star(C, C, 24, 18, 8), Shade(C - 6, C - 6, 26, Hex(0xA7B0BC)));
                    c.Circle(C, C, 8, Hex(0x4A5468));
                }));
    builder.Add("close", MakeIcon([](Canvas& c) {
                    c.Circle(C, C, 22, Shade(C - 6, C - 6, 24, Hex(0xE0443A)));
                    c.Line(C - 9, C - 9, C + 9, C + 9, 3.5f, Hex(0xFFFFFF));
                    c.Line(C - 9, C + 9, C + 9, C - 9, 3.5f, Hex(0xFFFFFF));
                }));
    builder.Add("plus", MakeIcon([](Canvas& c) {
                    c.Circle(C, C, 22, Shade(C - 6, C - 6, 24, Hex(0x4AB83A)));
                    Plus(c, C, C, 24, Hex(0xFFFFFF));
                }));
    builder.Add("check", MakeIcon([](Canvas& c) {
                    c.Circle(C, C, 22, Shade(C - 6, C - 6, 24, Hex(0x4AB83A)));
                    c.Polyline({{C - 11, C}, {C - 3, C + 9}, {C + 12, C - 9}}, 3.5f, Hex(0xFFFFFF));
                }));
    builder.Add("star", MakeIcon([](Canvas& c) {
                    c.Polygon(Star(C, C + 2, 27, 12, 5), Shade(C - 6, C - 6, 28, Hex(0xFFC21A)));
                }));
    builder.Add("play", MakeIcon([](Canvas& c) {
                    c.Circle(C, C, 24, Shade(C - 6, C - 6, 26, Hex(0x4AB83A)));
                    c.Polygon({{C - 7, C - 12}, {C + 13, C}, {C - 7, C + 12}}, Hex(0xFFFFFF));
                }));
    builder.Add("pointer", MakeIcon([](Canvas& c) {
                    // The tip points right, along angle 0, and the inner corner at C - 6 notches
                    // the tail. The gradient runs from the tail to the tip.
                    c.Polygon({{C + 24, C}, {C - 14, C - 18}, {C - 6, C}, {C - 14, C + 18}},
                              Linear(C - 14, C, Hex(0xFFE14A), C + 24, C, Hex(0xFF8A1A)));
                }));
    builder.Add("profile", MakeIcon([](Canvas& c) {
                    c.Circle(C, C - 8, 11, Shade(C - 4, C - 12, 12, Hex(0xF6CFA8)));
                    c.Ellipse(C, C + 18, 20, 12, Shade(C - 6, C + 12, 20, Hex(0x3F6FD1)));
                }));
    builder.Add("mission", MakeIcon([](Canvas& c) {
                    c.RoundRect(C - 18, C - 20, 36, 42, 4, Shade(C - 6, C - 8, 30, Hex(0xF1E2B8)));
                    c.RoundRect(C - 8, C - 24, 16, 8, 3, Hex(0x8A5A30));
                    // Three rows 10 apart, each a tick on the left and a line of text on the
                    // right, both placed from the same y.
                    for (float y : {C - 8, C + 2, C + 12}) {
                        c.Polyline({{C - 12, y}, {C - 9, y + 3}, {C - 4, y - 3}}, 1.5f, Hex(0x2E9E3A));
                        c.Line(C, y, C + 12, y, 1.5f, Hex(0x8A7450));
                    }
                }));
    builder.Add("gift", MakeIcon([](Canvas& c) {
                    c.RoundRect(C - 20, C - 6, 40, 28, 3, Shade(C - 6, C, 28, Hex(0xD83A4A)));
                    c.RoundRect(C - 23, C - 14, 46, 10, 3, Hex(0xE8505A));
                    // The ribbon runs from the lid's top at C - 14 to the box's bottom at C + 22.
                    // It has to follow both the box and the lid, or they would cover it.
                    c.Rect(C - 4, C - 14, 8, 36, Hex(0xF2C14E));
                    c.Ellipse(C - 8, C - 18, 8, 5, Hex(0xF2C14E));
                    c.Ellipse(C + 8, C - 18, 8, 5, Hex(0xF2C14E));
                }));
    return builder.Build();
}

}  // namespace Tools::Art
