// A class of forty named children: the papers, their keys and the mark sheet as one PDF, as
// "kalvora paper common 6 --names FILE --pdf PATH" writes them. The layout alone is measured too.
#include "papers/class_paper.h"
#include "papers/class_set.h"
#include "papers/print/class_layout.h"
#include "papers/print/page_painter.h"
#include "papers/print/pdf_export.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

namespace {

using namespace kalvora;

papers::ClassDocument fortyNamedPapers()
{
    Random random(7);
    const papers::PaperEntry* entry = papers::findPaper(papers::PaperList::Common, 6);
    papers::ClassDocument document;
    document.title = "乘法试卷";
    document.date = "2026年03月07日";
    document.markSheet = true;
    int number = 0;
    for (papers::Paper& paper : papers::classSet(*entry, {100, false, true}, random, 40)) {
        ++number;
        papers::ClassPaper classPaper = papers::classPaperFromText(
            papers::classPaperTitle(document.title, number, 40), paper.text, paper.answers);
        classPaper.name = "学生" + std::to_string(number);
        document.papers.push_back(std::move(classPaper));
    }
    return document;
}

void classLayoutCommands(benchmark::State& state)
{
    const papers::ClassDocument document = fortyNamedPapers();
    for (auto _ : state)
        benchmark::DoNotOptimize(print::classDocumentCommands(document, print::measureTwips));
}
BENCHMARK(classLayoutCommands)->Unit(benchmark::kMillisecond);

void fortyNamedPapersPdf(benchmark::State& state)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kalvora-class-bench.pdf";
    for (auto _ : state) {
        // Making the papers is part of the work, as on the command line.
        if (!print::writeClassDocumentPdf(fortyNamedPapers(), path.string()))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = 40 + 40 + 2;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(fortyNamedPapersPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
