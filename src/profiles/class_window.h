#pragma once

// The overview's types use C++20 headers that the meta-object compiler cannot read.
#ifndef Q_MOC_RUN
#include "profiles/class_overview.h"
#endif

#include "ui/form_window.h"

#include <QString>
#include <optional>

class QLabel;
class QTableWidget;

namespace kalvora {

// The teacher's view of the class: one row per child with the last seven days, sortable by any
// column; a child's row opens that child's progress chart; the table goes out as a CSV or PDF file.
class ClassFRM final : public ui::FormWindow {
    Q_OBJECT
  public:
    ClassFRM();

    const profiles::ClassOverview& model() const { return *model_; }
    // Reads every profile of the place again (the sort stays).
    void reload();
    // Sorts as a click on the column's header does.
    void sortBy(profiles::ClassColumn column);
    // Opens the progress chart of the child in a row of the table.
    void openChart(int row);
    // Writes the table; false when the file could not be written.
    bool saveCsv(const QString& path) const;
    bool savePdf(const QString& path) const;

    void prepareForSnapshot() override;

  private:
    void refresh();
    void askCsvPath();
    void askPdfPath();
    QString dayText() const;

    records::Day today_;
    std::optional<profiles::ClassOverview> model_;
    QLabel* summaryLabel_ = nullptr;
    QTableWidget* table_ = nullptr;
};

} // namespace kalvora
