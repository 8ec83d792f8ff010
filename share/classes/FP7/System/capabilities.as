intrinsic class System.capabilities {
    static var language:String, manufacturer:String, os:String, playerType:String, screenColor:String;
    static var serverString:String, version:String;
    static var pixelAspectRatio:Number, screenDPI:Number, screenResolutionX:Number, screenResolutionY:Number;
    static var avHardwareDisable:Boolean, isDebugger:Boolean, localFileReadDisable:Boolean, windowlessDisable:Boolean;
    static var hasAccessibility:Boolean, hasAudio:Boolean, hasAudioEncoder:Boolean, hasEmbeddedVideo:Boolean;
    static var hasMP3:Boolean, hasPrinting:Boolean, hasScreenBroadcast:Boolean, hasScreenPlayback:Boolean;
    static var hasStreamingAudio:Boolean, hasStreamingVideo:Boolean, hasVideoEncoder:Boolean;

    // From SWF 8 on.
    static var hasIME:Boolean;
}
