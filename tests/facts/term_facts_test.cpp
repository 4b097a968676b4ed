#include "facts/smart_session.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace kalvora::facts {
namespace {

constexpr Day kToday = 20'000;

TEST(TermFacts, WhatEachTermHasMet)
{
    struct Case {
        SchoolTerm term;
        Fact fact;
        bool met;
    };
    using enum Operation;
    const Case cases[] = {
        {SchoolTerm::Preschool, {Add, 4, 5}, true},
        {SchoolTerm::Preschool, {Add, 9, 5}, false},
        {SchoolTerm::Grade1First, {Add, 9, 5}, true},
        {SchoolTerm::Grade1First, {Subtract, 3, 12}, true},
        {SchoolTerm::Grade1First, {Subtract, 8, 7}, false},
        {SchoolTerm::Grade1Second, {Subtract, 8, 7}, true},
        {SchoolTerm::Grade1Second, {Multiply, 2, 3}, false},
        {SchoolTerm::Grade2First, {Multiply, 9, 9}, true},
        {SchoolTerm::Grade2First, {Divide, 2, 3}, false},
        {SchoolTerm::Grade2Second, {Divide, 9, 8}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inPlay(c.fact, factsInPlay(c.term)), c.met)
            << problemText(c.fact) << " " << termName(c.term);
}

// Many sessions of a second-grader who answers at random, from a fresh record and from one that
// already holds every fact (as a child who used the program before the term was set).
TEST(TermFacts, ASecondGraderIsAskedNoFactBeyondTheFirstTermOfSecondGrade)
{
    const FactsInPlay facts = factsInPlay(SchoolTerm::Grade2First);
    Random random(7);
    FactRecord everything;
    for (const Fact& fact : allFacts())
        everything.note(fact, false, 50, kToday - 30);
    std::set<Operation> seen;
    for (FactRecord start : {FactRecord{}, everything}) {
        FactRecord record = start;
        for (int day = 0; day < 40; ++day) {
            SmartSession session(record, kToday + day, facts);
            while (const std::optional<Fact> fact = session.next()) {
                ASSERT_TRUE(inPlay(*fact, facts)) << problemText(*fact);
                EXPECT_NE(fact->operation, Operation::Divide);
                seen.insert(fact->operation);
                const bool right = random.U(3) > 1;
                record.note(*fact, right, 30, kToday + day);
                session.answered(*fact, right);
            }
        }
    }
    EXPECT_TRUE(seen.count(Operation::Add) && seen.count(Operation::Subtract));

    // A record whose weakest facts are the tables' multiplications and divisions: the divisions,
    // though due and often wrong, stay out, and the multiplications are asked.
    FactRecord tables;
    for (const Fact& fact : allFacts())
        if (fact.operation == Operation::Multiply || fact.operation == Operation::Divide)
            for (int miss = 0; miss < 3; ++miss)
                tables.note(fact, false, 50, kToday - 10);
    SmartSession session(tables, kToday, facts);
    int multiplications = 0;
    while (const std::optional<Fact> fact = session.next()) {
        EXPECT_NE(fact->operation, Operation::Divide) << problemText(*fact);
        multiplications += fact->operation == Operation::Multiply;
        session.answered(*fact, true);
    }
    EXPECT_GT(multiplications, 0);
}

} // namespace
} // namespace kalvora::facts
