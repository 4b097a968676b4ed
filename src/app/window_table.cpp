#include "window_table.h"

#include "app/daily_menu_window.h"
#include "help/help_window.h"
#include "app/main_menu_window.h"
#include "app/mini_window.h"
#include "exam/exam_room_window.h"
#include "exam/review_window.h"
#include "papers/answer_window.h"
#include "papers/paper_generator_window.h"
#include "papers/print/page_range_window.h"
#include "papers/print/preview_window.h"
#include "papers/print/print_list_window.h"
#include "practice/mistake_drill_window.h"
#include "practice/standard_practice_window.h"
#include "records/past_records_window.h"
#include "records/progress_chart_window.h"
#include "records/saved_work_window.h"

namespace kalvora {

namespace {

template <typename Window>
ui::FormWindow* make()
{
    return new Window();
}

// Sorted by name (byte order: capitals first); the navigator looks names up by binary search.
const ui::WindowEntry kWindows[] = {
    {"ESEMPIO", &make<print::ESEMPIO>},
    {"Form1", &make<Form1>},
    {"Form3", &make<Form3>},
    {"Form4", &make<help::Form4>},
    {"PrnPrn", &make<print::PrnPrn>},
    {"PrnPrv", &make<print::PrnPrv>},
    {"ctbFORM", &make<ctbFORM>},
    {"daojforM", &make<daojforM>},
    {"grliFRM", &make<grliFRM>},
    {"hd", &make<hd>},
    {"jbtFORM", &make<jbtFORM>},
    {"miniFRM1", &make<miniFRM1>},
    {"mnkc", &make<mnkc>},
    {"start", &make<start>},
    {"xjw", &make<xjw>},
    {"xzFORM", &make<xzFORM>},
};

} // namespace

std::span<const ui::WindowEntry> windowTable() { return kWindows; }

} // namespace kalvora
