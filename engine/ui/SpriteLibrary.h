#pragma once
// SpriteLibrary: the UI's sprites, PNG files under content/sprites/ by name ("ui/Gear" reads
// ui/Gear.png), each read once on first use and kept for the life of the process. A sprite that
// cannot be read is reported once as an error naming the file and why, and draws as a plain
// colour afterwards.
//
// Content names sprites by name (Image.Sprite, and the sprite fields of game components): a name
// that is not a plain relative name (letters, digits, '_', '-' and '/'), or that has no file, is
// a content error naming the file and JSON path (CheckLoaded, from the field's load check). The
// folder is $IRONESCORT_CONTENT_DIR/sprites, else content/sprites, until SetRoot names another.
// Main thread only.
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

class SpriteLibrary {
public:
    static void SetRoot(std::string spritesDir);
    static const std::string& Root();
    // Root()/name.png.
    static std::string FileOf(const std::string& name);
    // Why `name` cannot name a sprite file ("" when it can: a plain relative name with a file).
    static std::string Problem(const std::string& name);
    // The pixels, or null (after one logged error) when the file is missing or broken.
    static const PixelImage* Get(const std::string& name);
    // For a load check (a TypeBuilder OnLoaded hook): throws a ContentError at the checked
    // object's file and JSON path, with `field` appended, when a non-empty `name` names no sprite.
    static void CheckLoaded(const std::string& name, const std::string& field);
    // Forgets every sprite read so far (tests).
    static void Clear();
};

} // namespace engine
