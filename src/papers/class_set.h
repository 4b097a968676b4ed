#pragma once

#include "papers/class_paper.h"
#include "papers/paper.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::papers {

// A class set: several different papers of one kind, for a teacher to hand out.

inline constexpr int kLargestClassSet = 100000;

// Generates count papers of the entry in turn from one random source, so one seed gives the whole
// set. A paper whose text equals an earlier one of the set is drawn again (a few times at most, for
// kinds that can only come out one way).
std::vector<Paper> classSet(const PaperEntry& entry, const PaperSettings& settings, Random& random,
                            int count);

// The same set (the same papers from the same random source), handed over paper by paper to take,
// which returns false to stop; only a fingerprint of each text is kept, so a set of any size needs
// the memory of one paper.
void generateClassSet(const PaperEntry& entry, const PaperSettings& settings, Random& random, int count,
                      const std::function<bool(Paper&)>& take);

// Further papers of the entry drawn from random, as a class set takes problems from them in place of
// repeats. The entry and random must outlive what is returned.
FurtherPaper furtherPapers(const PaperEntry& entry, const PaperSettings& settings, Random& random);

// The largest class set written as one PDF: the pages of a set are laid out together.
inline constexpr int kLargestPdfClassSet = 1000;

// What follows each paper of a set: a form feed and CR LF.
inline constexpr std::string_view kFormFeedLine = "\f\r\n";

// The texts one after another, each followed by a form-feed line ("\f" and CR LF).
std::string joinWithFormFeeds(const std::vector<std::string>& texts);

// The title line of paper number (1-based) of a set, and of its answers in the key.
std::string classSetTitle(int number);
std::string classSetAnswerTitle(int number);

} // namespace kalvora::papers
