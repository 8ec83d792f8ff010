// The parameters of each kind of record, decoded into a call on a playback target.
#pragma once

#include "wmf/parser/draw_context.h"
#include "wmf/parser/record_codes.h"
#include "wmf/parser/words.h"

namespace lumetra::libwmfparser {

/// A record of unknown code is skipped, and so is one that holds fewer words than it needs.
void playRecord(RecordCode code, Words parameters, CDrawContext& target);

} // namespace lumetra::libwmfparser
