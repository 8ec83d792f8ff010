intrinsic class flash.text.TextRenderer {
    static var displayMode, maxLevel;

    static function setAdvancedAntialiasingTable(fontName, fontStyle, colourType, table):Void;
}
