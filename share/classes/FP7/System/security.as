intrinsic class System.security {
    static function allowDomain(domain):Void;
    static function allowInsecureDomain(domain):Void;
    static function loadPolicyFile(url):Void;

    // From SWF 8 on.
    static var sandboxType:String;
}
