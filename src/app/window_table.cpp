/*
 * Lists every window the program can open by its name, each paired with a function that makes a
 * new window of that class, and hands the list out as one span. Entries must stay ordered by raw
 * byte value, so capitals come before every lower-case letter: "XRZEfrm" sits between "UUJS" and
 * "ZVDATMUU", while "xrzeFRMwzxy" comes after "xjw" near the end. A new name goes where
 * std::strcmp would place it, not where a case-blind order would.
 */
#include "window_table.h"

#include "app/daily_menu_window.h"
#include "app/main_menu_window.h"
#include "app/mini_window.h"
#include "branch/branch_practice_window.h"
#include "exam/exam_room_window.h"
#include "exam/review_window.h"
#include "facts/fact_map_window.h"
#include "facts/smart_practice_window.h"
#include "fractions/fraction_comparison_window.h"
#include "fractions/fraction_sums_window.h"
#include "games/choice_paper_window.h"
#include "games/choice_training_window.h"
#include "games/games_menu_window.h"
#include "games/number_snake_window.h"
#include "games/race_window.h"
#include "games/treasure_box_window.h"
#include "help/help_window.h"
#include "papers/answer_window.h"
#include "papers/paper_generator_window.h"
#include "papers/print/page_range_window.h"
#include "papers/print/preview_window.h"
#include "papers/print/print_list_window.h"
#include "practice/compare_more_less_window.h"
#include "practice/continuous_operations_window.h"
#include "practice/elementary_practice_window.h"
#include "practice/fill_in_training_window.h"
#include "practice/giant_clock_window.h"
#include "practice/max_fill_window.h"
#include "practice/mistake_drill_window.h"
#include "practice/observation_quick_calc_window.h"
#include "practice/pattern_drill_window.h"
#include "practice/standard_practice_window.h"
#include "practice/time_conversion_window.h"
#include "practice/vertical_blackboard_window.h"
#include "profiles/class_window.h"
#include "profiles/profiles_window.h"
#include "profiles/term_window.h"
#include "records/past_records_window.h"
#include "records/progress_chart_window.h"
#include "records/saved_work_window.h"

namespace kalvora {

namespace {

// One instantiation per window class gives each entry a plain function pointer of a single shape.
// Every call builds a fresh, default-constructed Window on the heap and returns it as its
// FormWindow base, keeping no pointer to it, so each listed class must derive from ui::FormWindow.
template <typename Window> ui::FormWindow* make()
{
    return new Window();
}

// Sorted by name (byte order: capitals first); the navigator looks names up by binary search.
const ui::WindowEntry kWindows[] = {
    {"BIJCGAME", &make<BIJCGAME>},
    {"ClassFRM", &make<ClassFRM>},
    {"ESEMPIO", &make<print::ESEMPIO>},
    {"FFuu1", &make<FFuu1>},
    {"Form1", &make<Form1>},
    {"Form3", &make<Form3>},
    {"Form4", &make<help::Form4>},
    {"GAMESTART", &make<GAMESTART>},
    {"GCTx", &make<GCTx>},
    {"GVLVTMUU", &make<GVLVTMUU>},
    {"LXYS", &make<LXYS>},
    {"NJTIBLBK", &make<NJTIBLBK>},
    {"PrnPrn", &make<print::PrnPrn>},
    {"PrnPrv", &make<print::PrnPrv>},
    {"ProfilesFRM", &make<ProfilesFRM>},
    {"RFUIUIJM", &make<RFUIUIJM>},
    {"SZTCS", &make<SZTCS>},
    {"TermFRM", &make<TermFRM>},
    {"UIJMVRHR", &make<UIJMVRHR>},
    {"UUJS", &make<UUJS>},
    {"XRZEfrm", &make<XRZEfrm>},
    {"ZVDATMUU", &make<ZVDATMUU>},
    {"ctbFORM", &make<ctbFORM>},
    {"daojforM", &make<daojforM>},
    {"dlFORM", &make<dlFORM>},
    {"fzTXform", &make<fzTXform>},
    {"grliFRM", &make<grliFRM>},
    {"hd", &make<hd>},
    {"jbtFORM", &make<jbtFORM>},
    {"kstuFRM", &make<kstuFRM>},
    {"miniFRM1", &make<miniFRM1>},
    {"mnkc", &make<mnkc>},
    {"start", &make<start>},
    {"tebxFRM", &make<tebxFRM>},
    {"tkFORM", &make<tkFORM>},
    {"xjw", &make<xjw>},
    {"xrzeFRMwzxy", &make<xrzeFRMwzxy>},
    {"xzFORM", &make<xzFORM>},
    {"zmYx", &make<zmYx>},
    {"znlxFORM", &make<znlxFORM>},
};

} // namespace

// The span views the static array of forty entries directly and copies nothing; the array lives as
// long as the program, so callers may keep the span.
std::span<const ui::WindowEntry> windowTable()
{
    return kWindows;
}

} // namespace kalvora
