// parse_only SCHEMA DOCUMENT: the floor of the whole command.
#include "dom_parser.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    lumetra::DomParser(argv[1]).parse(argv[2]);
}
