/*
 * Paints a vehicle's skin sheet from a colour scheme. PaintLivery lays down the base colours and
 * the pattern, and the Mark functions then add plain grounds, lettering and badges to the sheet it
 * returns. Later paint covers earlier paint, so the order of the calls decides what shows.
 * Positions are shares of a panel: on the sides x runs from nose to tail and y from top to bottom,
 * while on the deck y runs from nose to tail.
 */
#include "art/vehicles/parts/livery.h"

namespace vandrell::art {
namespace {

void PaintChequers(SkinSheet& sheet, Color stripe) {
    constexpr int kSquares = 12;
    for (int i = 0; i < kSquares; ++i) {
        const float x = static_cast<float>(i) / kSquares, step = 1.f / kSquares;
        // Odd and even squares sit in two rows that touch at 0.5, so they meet only at their
        // corners. Square 3 covers 0.25 to 0.33 along the side and 0.18 to 0.5 down it.
        const float y = i % 2 ? 0.18f : 0.5f;
        sheet.Block(Panel::Sides, x, y, x + step, y + 0.32f, stripe);
        const float low = i % 2 ? 0.55f : 0.72f;
        sheet.Block(Panel::Rear, x, low, x + step, low + 0.17f, stripe);
        const float inset = i % 2 ? 0.2f : 0.26f;
        sheet.BlockPair(Panel::Deck, inset, x, inset + 0.06f, x + step, stripe);
    }
}

void PaintFlames(SkinSheet& sheet, Color stripe) {
    // The large flames come first, and the yellow ones at 0.68 of their reach go on top. Both
    // start from the nose edge, so the stripe's colour is left as a border.
    for (const auto& [reach, color] : {std::pair(1.f, stripe), {0.68f, Rgb(0xffd83b)}}) {
        Outline side{{0, 0.1f}}, deck{{0.06f, 0}};
        int tongue = 0;
        for (float length : {0.5f, 0.68f, 0.58f, 0.42f}) {
            const float at = 0.16f + 0.19f * tongue++;
            // Each tongue adds its tip and then the notch behind it. The first has its tip at
            // (0.5, 0.16) and its notch at (0.26, 0.29); in the yellow pass the tip only reaches
            // 0.34.
            side.insert(side.end(), {{length * reach, at}, {0.26f * reach, at + 0.13f}});
            deck.insert(deck.end(), {{at + 0.05f, 0.3f * reach}, {at + 0.145f, 0.12f * reach}});
        }
        side.emplace_back(0, 0.9f);
        deck.emplace_back(0.94f, 0);
        sheet.Shape(Panel::Sides, side, color);
        sheet.Shape(Panel::Deck, deck, color);
    }
}

void PaintPattern(SkinSheet& sheet, Pattern pattern, Color stripe) {
    switch (pattern) {
        case Pattern::Plain: break;
        case Pattern::Band:
            for (Panel panel : {Panel::Sides, Panel::Rear, Panel::Front}) {
                sheet.Block(panel, 0, 0.62f, 1, 0.75f, stripe);
                sheet.Block(panel, 0, 0.78f, 1, 0.81f, stripe);
            }
            sheet.BlockPair(Panel::Deck, 0.27f, 0, 0.31f, 1, stripe);
            sheet.BlockPair(Panel::Roof, 0.08f, 0, 0.13f, 1, stripe);
            break;
        case Pattern::Swoosh:
            // Starts low near the nose and sweeps up to the tail, where it ends between 0.12 and
            // 0.5.
            sheet.Shape(Panel::Sides,
                        {{0.04f, 0.8f},
                         {0.68f, 0.62f},
                         {0.8f, 0.12f},
                         {1, 0.12f},
                         {1, 0.5f},
                         {0.84f, 0.5f},
                         {0.74f, 0.84f}},
                        stripe);
            sheet.Block(Panel::Rear, 0, 0.52f, 1, 0.7f, stripe);
            for (float x : {0.2f, 0.8f}) {
                sheet.Shape(Panel::Deck, {{x, 0.3f}, {0.5f, 0.02f}, {0.5f, 0.07f}}, stripe);
            }

            break;
        case Pattern::Chequers: PaintChequers(sheet, stripe); break;
        case Pattern::Racing:
            for (Panel panel : {Panel::Deck, Panel::Front, Panel::Rear}) {
                sheet.BlockPair(panel, 0.37f, 0, 0.48f, 1, stripe);
            }
            sheet.BlockPair(Panel::Roof, 0.31f, 0, 0.47f, 1, stripe);
            sheet.Block(Panel::Sides, 0, 0.7f, 1, 0.79f, stripe);
            break;
        case Pattern::Flames: PaintFlames(sheet, stripe); break;
        case Pattern::TwoTone:
            for (Panel panel : {Panel::Sides, Panel::Rear, Panel::Front}) {
                sheet.Block(panel, 0, 0.58f, 1, 1, stripe);
            }
            // Covers the panel colour that PaintLivery has just given the roof.
            sheet.Fill(Panel::Roof, stripe);
            break;
    }
}

}  // namespace

SkinSheet PaintLivery(const Livery& livery) {
    SkinSheet sheet(Rgb(livery.body));
    // The doors are painted before the pattern, so that stripes run across them.
    sheet.Block(Panel::Sides, 0.305f, 0, 0.7f, 0.88f, Rgb(livery.panels));

    sheet.Fill(Panel::Roof, Rgb(livery.panels));
    PaintPattern(sheet, livery.pattern, Rgb(livery.stripe));
    // Comes after the pattern, so that the shading falls on the stripes as well.
    sheet.ShadeSills();
    sheet.Fill(Panel::Rims, Rgb(livery.rims));
    sheet.Fill(Panel::Tyres, Rgb(0x1d1e22));
    return sheet;
}

void MarkSides(SkinSheet& sheet, const Livery& livery) {
    // Clears the pattern from behind the lettering over the same width as the doors. It ends at
    // 0.6, just above the lines of Pattern::Band, which start at 0.62 and stay whole.
    sheet.Block(Panel::Sides, 0.305f, 0.14f, 0.7f, 0.6f, Rgb(livery.panels));
    sheet.Text(Panel::Sides, livery.word, {0.535f, 0.38f}, {0.29f, 0.46f}, Rgb(livery.ink));
    sheet.Badge(Panel::Sides, {0.348f, 0.38f}, 0.2f);
}

void MarkRear(SkinSheet& sheet, const Livery& livery) {
    sheet.Block(Panel::Rear, 0.27f, 0, 0.73f, 0.5f, Rgb(livery.panels));
    sheet.Text(Panel::Rear, livery.word, {0.5f, 0.3f}, {0.42f, 0.34f}, Rgb(livery.ink));
}

void MarkTop(SkinSheet& sheet, const Livery& livery) {
    const Color panels = Rgb(livery.panels), ink = Rgb(livery.ink);
    // Gives the number a ground in the panels' colour whatever the pattern has done to the roof,
    // such as TwoTone's fill.
    sheet.Block(Panel::Roof, 0.2f, 0.45f, 0.8f, 1, panels);
    sheet.Text(Panel::Roof, livery.number, {0.5f, 0.7f}, {0.6f, 0.52f}, ink);
    sheet.Badge(Panel::Deck, {0.5f, 0.16f}, 0.072f);
    sheet.Block(Panel::Deck, 0.27f, 0.82f, 0.73f, 1, panels);
    // The block above has just covered this end of Band's lines on the deck, so they are drawn
    // again at the same 0.27 to 0.31.
    sheet.BlockPair(Panel::Deck, 0.27f, 0.82f, 0.31f, 1, Rgb(livery.stripe));
}

std::vector<TextureRef> FirstSkins(int count, TextureRef (*skin)(int)) {
    std::vector<TextureRef> skins;
    // A skin's place in the list is its number; a count of 0 or less gives an empty list.
    for (int i = 0; i < count; ++i) skins.push_back(skin(i));
    return skins;
}

TextureRef InvisibleSkin() {
    // With a single colour throughout, it does not matter where a body's vertices lie on the
    // sheet.
    return CachedTexture("invisible skin", [] { return Texture{Image(4, 4, Rgb(0xa9dcff))}; });
}

}  // namespace vandrell::art
