#include "platform/budget.h"
#include "platform/scoped_value.h"
#include "platform/size_limits.h"
#include "support/swf_records.h"
#include "swf/action_records.h"
#include "swf/timeline_tags.h"

#include <gmock/gmock.h>

#include <random>

namespace lumetra::SwfLib {
namespace {

/// A DoAction tag, read.
struct Script {
    SwfTags tags;

    explicit Script(const std::string& actions, const SwfFilters& filters = {}) {
        const Bytes bytes = fromHex(tag(12, actions) + " 00 00");
        SwfInputStream in(bytes, filters);
        tags.read(in);
    }
    SwfActions& actions() const { return dynamic_cast<SwfTagDoAction&>(*tags.front()).actions; }
    std::string written() const { return SwfLib::written(*tags.front()); }
};

template <class Action> const Action& as(const std::unique_ptr<SwfAction>& action) {
    return dynamic_cast<const Action&>(*action);
}

std::string describe(const SwfActions& actions);

/// An action by its code: `?` marks one kept as it was read, `raw` a stretch of bytes, and brackets hold its blocks.
std::string describe(const SwfAction& action) {
    if (action.code == ActionCode::Compiled)
        return "raw";
    std::string text = formatText("%02X", static_cast<unsigned>(action.code));
    if (dynamic_cast<const SwfActionUnknown*>(&action))
        return text + '?';
    const auto blocks = [&](std::initializer_list<const SwfActions*> lists) {
        for (const SwfActions* list : lists)
            text += '[' + describe(*list) + ']';
    };
    if (const auto* function = dynamic_cast<const SwfActionDefineFunction*>(&action))
        blocks({&function->body});
    else if (const auto* function2 = dynamic_cast<const SwfActionDefineFunction2*>(&action))
        blocks({&function2->body});
    else if (const auto* with = dynamic_cast<const SwfActionWith*>(&action))
        blocks({&with->block});
    else if (const auto* tryAction = dynamic_cast<const SwfActionTry*>(&action))
        blocks({&tryAction->tryBody, &tryAction->catchBody, &tryAction->finallyBody});
    return text;
}

std::string describe(const SwfActions& actions) {
    std::string text;
    for (const auto& action : actions)
        text += (text.empty() ? "" : " ") + describe(*action);
    return text;
}

/// Reads `actions` and writes them back, which must give the same bytes.
Script roundTrip(const std::string& actions) {
    Script script(actions);
    EXPECT_EQ(script.written(), tag(12, actions));
    return script;
}

TEST(Actions, RecordsHoldTheirFields) {
    const Script plain =
        roundTrip("81 02 00 05 00 83 04 00 61 00 62 00 87 01 00 02 8A 03 00 01 00 02 8B 02 00 61 00 8C 02 "
                  "00 62 00 8D 01 00 03 99 02 00 FB FF 9A 01 00 40 9D 02 00 03 00 9F 01 00 01 9F 03 00 "
                  "02 00 00 9F 03 00 03 07 00 88 06 00 02 00 61 00 62 00 0A 00");
    const SwfActions& actions = plain.actions();
    ASSERT_EQ(describe(actions), "81 83 87 8A 8B 8C 8D 99 9A 9D 9F 9F 9F 88 0A 00");
    EXPECT_EQ(as<SwfActionGotoFrame>(actions[0]).frame, 5);
    EXPECT_EQ(as<SwfActionGetURL>(actions[1]).url, "a");
    EXPECT_EQ(as<SwfActionGetURL>(actions[1]).target, "b");
    EXPECT_EQ(as<SwfActionStoreRegister>(actions[2]).value, 2);
    EXPECT_EQ(as<SwfActionWaitForFrame>(actions[3]).frame, 1);
    EXPECT_EQ(as<SwfActionWaitForFrame>(actions[3]).skipCount, 2);
    EXPECT_EQ(as<SwfActionSetTarget>(actions[4]).name, "a");
    EXPECT_EQ(as<SwfActionGoToLabel>(actions[5]).name, "b");
    EXPECT_EQ(as<SwfActionWaitForFrame2>(actions[6]).value, 3);
    EXPECT_EQ(as<SwfActionJump>(actions[7]).offset, -5);
    EXPECT_EQ(as<SwfActionGetURL2>(actions[8]).value, 0x40);
    EXPECT_EQ(as<SwfActionIf>(actions[9]).offset, 3);
    const auto& played = as<SwfActionGotoFrame2>(actions[10]);
    EXPECT_TRUE(played.play && !played.hasSceneBias);
    const auto& biased = as<SwfActionGotoFrame2>(actions[11]);
    EXPECT_TRUE(!biased.play && biased.hasSceneBias && biased.sceneBias == 0);
    const auto& both = as<SwfActionGotoFrame2>(actions[12]);
    EXPECT_TRUE(both.play && both.sceneBias == 7);
    EXPECT_THAT(as<SwfActionConstantPool>(actions[13]).constants, testing::ElementsAre("a", "b"));

    const Script pushed =
        roundTrip("96 22 00 01 00 00 80 3F 02 03 04 04 05 01 06 00 00 F8 3F 00 00 00 00 07 FE FF FF FF "
                  "08 03 09 02 01 00 61 62 00 00");
    const SwfValues& values = as<SwfActionPush>(pushed.actions()[0]).values;
    ASSERT_EQ(values.size(), 10);
    EXPECT_EQ(std::get<SwfValueFloat>(values[0]).value, 1.0F);
    EXPECT_TRUE(std::holds_alternative<SwfValueNull>(values[1]));
    EXPECT_TRUE(std::holds_alternative<SwfValueUndefined>(values[2]));
    EXPECT_EQ(std::get<SwfValueRegister>(values[3]).value, 4);
    EXPECT_EQ(std::get<SwfValueBoolean>(values[4]).value, 1);
    EXPECT_EQ(std::get<SwfValueDouble>(values[5]).value, 1.5);
    EXPECT_EQ(std::get<SwfValueInteger>(values[6]).value, -2);
    EXPECT_EQ(std::get<SwfValueConstant8>(values[7]).value, 3);
    EXPECT_EQ(std::get<SwfValueConstant16>(values[8]).value, 0x102);
    EXPECT_EQ(std::get<SwfValueString>(values[9]).value, "ab");
}

TEST(Actions, BlocksFollowTheirRecords) {
    const Script functions =
        roundTrip("9B 0A 00 66 00 02 00 61 00 62 00 01 00 06 8E 0F 00 67 00 02 00 03 02 01 01 61 00 "
                  "00 62 00 02 00 06 07 94 02 00 01 00 09 00");
    const SwfActions& actions = functions.actions();
    EXPECT_EQ(describe(actions), "9B[06] 8E[06 07] 94[09] 00");
    const auto& function = as<SwfActionDefineFunction>(actions[0]);
    EXPECT_EQ(function.name, "f");
    EXPECT_THAT(function.parameters, testing::ElementsAre("a", "b"));
    const auto& function2 = as<SwfActionDefineFunction2>(actions[1]);
    EXPECT_EQ(function2.name, "g");
    EXPECT_EQ(function2.registerCount, 3);
    EXPECT_EQ(function2.flags, 0x102);
    ASSERT_EQ(function2.parameters.size(), 2);
    EXPECT_EQ(function2.parameters[0].registerNumber, 1);
    EXPECT_EQ(function2.parameters[0].name, "a");
    EXPECT_EQ(function2.parameters[1].registerNumber, 0);
    EXPECT_EQ(function2.parameters[1].name, "b");

    const Script named = roundTrip("8F 09 00 03 01 00 02 00 01 00 65 00 06 17 07 09 00");
    EXPECT_EQ(describe(named.actions()), "8F[06][17 07][09] 00");
    const auto& caught = as<SwfActionTry>(named.actions()[0]);
    EXPECT_TRUE(caught.hasCatch && caught.hasFinally && !caught.catchInRegister);
    EXPECT_EQ(caught.catchName, "e");

    const Script inRegister = roundTrip("8F 08 00 05 01 00 00 00 00 00 02 2A 00");
    EXPECT_EQ(describe(inRegister.actions()), "8F[2A][][] 00");
    const auto& empty = as<SwfActionTry>(inRegister.actions()[0]);
    EXPECT_TRUE(empty.hasCatch && !empty.hasFinally && empty.catchInRegister);
    EXPECT_EQ(empty.catchRegister, 2);
}

std::string nestedBlocks(int depth) {
    std::string actions = "06";
    for (int i = 0; i < depth; ++i) {
        const auto size = static_cast<unsigned>(fromHex(actions).size());
        actions = formatText("94 02 00 %02X %02X ", size & 0xFF, size >> 8) + actions;
    }
    return actions;
}

TEST(Actions, WhatNoRecordHoldsStaysAsItWas) {
    const std::pair<std::string, std::string> cases[] = {
        {"99 02 00 01 00 00 07 00", "99 00 07 00"},                          // a jump over End
        {"99 02 00 04 00 96 01 00 55 00", "99 96? 00"},                      // junk that a jump skips
        {"87 03 00 01 00 00 00", "87? 00"},                                  // bytes beyond the fields
        {"81 01 00 05 00", "81? 00"},                                        // fields beyond the record
        {"96 02 00 07 01 00 00 00 00", "96? 00 00 00 00"},                   // values beyond the record
        {"9F 01 00 05 00", "9F? 00"},                                        // a flag that the record has no room for
        {"8F 08 00 00 01 00 01 00 00 00 00 06 07 00", "8F? 06 07 00"},       // a catch size without a catch
        {"8F 08 00 01 01 00 01 00 01 00 00 06 07 0A 00", "8F? 06 07 0A 00"}, // a finally size without a finally
        {"9B 06 00 66 00 00 00 02 00 96 05 00 07 00", "9B[raw] 00 07 00"},   // a body that ends inside an action
        {"94 02 00 10 00 06 00", "94? 06 00"},                               // a block beyond its script
        {"07 96 05 00 01", "07 raw"},                                        // an action beyond its script
        {"C0 03 00 01 02 03 80 00 00 0A 00", "C0? 80 0A 00"},                // actions without a record class
        {"07", "07"},                                                        // no End
    };
    for (const auto& [actions, expected] : cases)
        EXPECT_EQ(describe(roundTrip(actions).actions()), expected) << actions;

    SwfFilters filters;
    filters.actionFilter[static_cast<std::size_t>(ActionCode::Push)] = true;
    EXPECT_EQ(describe(Script("96 02 00 05 01 07", filters).actions()), "96? 07");

    EXPECT_THAT(describe(roundTrip(nestedBlocks(maxNesting + 1)).actions()), testing::HasSubstr("[94? 06]"));
    EXPECT_THAT(describe(Script(nestedBlocks(maxNesting)).actions()), testing::Not(testing::HasSubstr("?")));
}

/// Fields that run on past their action are not followed, however far the bytes behind it would let them.
TEST(Actions, FieldsStopAtTheEndOfTheirAction) {
    const std::pair<std::string, std::string> cases[] = {
        // a name that runs on for longer than any action holds
        {"8B 01 00 06 " + repeated("06", 0x10000) + " 00", "8B? " + repeated("06", 0x10000) + " 00"},
        // constant pools that announce more strings than they hold, each of which would read on to the end
        {repeated("88 02 00 FF FF", 200) + " 00", repeated("88?", 200) + " 00"},
        // pushes of a double that the payload has no room for, each of which would read eight bytes on
        {repeated("96 01 00 06", 8000) + " 00", repeated("96?", 8000) + " 00"},
    };
    for (const auto& [actions, expected] : cases)
        EXPECT_EQ(describe(roundTrip(actions).actions()), expected) << actions.substr(0, 30);
}

/// A push holds as many values as its payload has bytes, and each of them is a record to the budget.
TEST(Actions, EachPushedValueIsCharged) {
    const auto push = [](int nulls) {
        return formatText("96 %02X %02X ", nulls & 0xFF, nulls >> 8) + repeated("02", nulls) + " 00";
    };
    const ScopedValue limits(budget, Budget{.work = 1e6});
    EXPECT_NO_THROW(Script{push(1000)});
    EXPECT_THROW(Script{push(65'000)}, OverBudget);
}

TEST(Actions, ABlockThatItsSizeCannotHoldIsRefused) {
    const Script with("94 02 00 00 00 00");
    dynamic_cast<SwfActionWith&>(*with.actions()[0]).block.add<SwfActionCompiled>(Bytes(0x10000));
    EXPECT_EQ(failureCodeOf([&] { with.written(); }), SwfException::Code::TooLarge);
}

/// Scripts made of real action headers with random lengths and payloads, as a damaged or hand-made movie has them.
TEST(Actions, EveryScriptComesBackByteForByte) {
    constexpr std::uint8_t codes[] = {0x00, 0x06, 0x17, 0x80, 0x81, 0x83, 0x87, 0x88, 0x8A, 0x8B, 0x8C,
                                      0x8D, 0x8E, 0x8F, 0x94, 0x96, 0x99, 0x9A, 0x9B, 0x9D, 0x9F, 0xC0};
    std::mt19937 random(7);
    const auto below = [&](unsigned limit) { return static_cast<std::uint8_t>(random() % limit); };
    for (int i = 0; i < 3000; ++i) {
        Bytes actions;
        for (int count = below(12) + 1; count > 0; --count) {
            const std::uint8_t code = codes[below(std::size(codes))];
            actions.push_back(code);
            if (code < 0x80)
                continue;
            const int length = below(4) == 0 ? below(40) : below(12);
            actions.push_back(static_cast<std::uint8_t>(length));
            actions.push_back(below(16) == 0 ? 1 : 0); // now and then, a length that runs past the script
            for (int j = 0; j < length; ++j)
                actions.push_back(below(3) == 0 ? 0 : below(3) == 0 ? below(10) : below(256));
        }
        const std::string hex = toHex(actions);
        ASSERT_EQ(Script(hex).written(), tag(12, hex)) << hex;
    }
}

} // namespace
} // namespace lumetra::SwfLib
