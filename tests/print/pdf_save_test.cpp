/*
 * Checks that saving a paper as PDF either leaves a complete file or fails with a message, both
 * through the paper command and through ESEMPIO's save button. Each command run goes through
 * paperPdf, which installs writeClassDocumentPdf as the class-document writer and then runs the
 * paper command with a fixed seed. The disk-fault guards FullDisk and ReadOnlyFolder are scoped
 * blocks, so a fault applies only to the run inside the braces. The list test answers questions
 * and the file dialog through ui::Messages, and resets the file answer at its end.
 */
#include "papers/paper_command.h"
#include "papers/print/pdf_export.h"
#include "papers/print/pdf_text_map.h"
#include "papers/print/print_list_window.h"

#include "support/command_run.h"
#include "support/controls.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/temp_home.h"
#include "support/time_limits.h"
#include "ui/messages.h"
#include "ui/picture_button.h"

#include <QByteArray>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace kalvora::print {
namespace {

namespace fs = std::filesystem;

std::size_t entriesIn(const fs::path& folder)
{
    // Counts every entry, files and folders alike, by walking the directory iterator to its end;
    // the test uses it to show that nothing besides the PDF and its set file is left.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

test::CommandOutcome paperPdf(const std::string& path)
{
    // The writer is installed on every call, so each test gets the same PDF writer whatever test
    // ran before it.
    papers::setClassDocumentPdfWriter(&writeClassDocumentPdf);
    // Seed 4 fixes the generated paper, so every run in one test concerns the same content.
    return test::runCommand(papers::paperCommand, {"common", "0", "--seed", "4", "--pdf", path});
}

TEST(PdfSave, ACompletePdfOrAnHonestFailureNeverACutFile)
{
    const fs::path dir = test::freshFolder("pdf-save");
    const fs::path target = dir / "试卷.pdf";
    // The first save must succeed; its bytes are kept so a later failed save can be shown to leave
    // them untouched.
    ASSERT_EQ(paperPdf(target.string()).status, 0);
    const std::string whole = test::fileBytes(target);
    EXPECT_TRUE(isCompletePdf(QByteArray::fromStdString(whole)));

    // A full disk: exit 1 with one line, the old PDF whole, no temporary file.
    test::CommandOutcome full;
    {
        const test::FullDisk disk;
        full = paperPdf(target.string());
    }
    EXPECT_EQ(full.status, 1);
    // Counting newlines in stderr checks that the failure is reported as exactly one line.
    EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;
    EXPECT_EQ(test::fileBytes(target), whole);
    {
        const test::FullDisk disk;
        // A failed save to a new name must not leave an empty or partial file behind.
        EXPECT_EQ(paperPdf((dir / "new.pdf").string()).status, 1);
    }
    EXPECT_FALSE(fs::exists(dir / "new.pdf")) << "no empty or cut PDF is left";
    {
        // A read-only folder is a second failure path; the run must fail rather than write.
        const test::ReadOnlyFolder readOnly(dir);
        EXPECT_EQ(paperPdf((dir / "new.pdf").string()).status, 1);
    }
    EXPECT_TRUE(fs::exists(dir / "试卷.pdf.kalvora-set")) << "the answer places for marking the filled paper";
    // Two entries are the PDF and its set file; a temporary file left by any failed save would
    // raise the count.
    EXPECT_EQ(entriesIn(dir), 2u) << "the PDF and its set file, no temporary file";
}

TEST(PdfSave, ADeviceIsRefusedAtOnceWithoutReadingItBack)
{
    const auto started = std::chrono::steady_clock::now();
    // Each device path must be refused with a "cannot write" message.
    for (const char* device : {"/dev/full", "/dev/zero", "/dev/null"}) {
        const test::CommandOutcome written = paperPdf(device);
        EXPECT_EQ(written.status, 1) << device;
        EXPECT_NE(written.err.find("cannot write"), std::string::npos);
    }
    // The loop must finish within five seconds, scaled for slow builds; reading /dev/zero back
    // would never reach an end, so this bound catches any read-back.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5 * test::kSlowBuildFactor));
    // repairPdfText must return false for a device.
    EXPECT_FALSE(repairPdfText(QStringLiteral("/dev/zero"))) << "a device is never read back";
}

TEST(PdfSave, ThePrintListSaysWhenItsPdfWasNotSaved)
{
    const fs::path dir = test::freshFolder("pdf-list");
    ESEMPIO list;
    list.setPaper(QStringLiteral("1、 3+4=\r\n"), QStringLiteral("宋体"), 9);
    // The responder says yes to every question and the file answer gives a path with no suffix, so
    // no dialog waits for input.
    ui::Messages::setResponder([](const QString&) { return true; });
    ui::Messages::setFileAnswer([&](const QString&) { return QString::fromStdString((dir / "a").string()); });
    // Each call clears the record and clicks Command2; value(1) takes the second recorded message
    // and gives an empty string when fewer than two were recorded.
    const auto save = [&] {
        ui::Messages::clearRecorded();
        test::clickControl<ui::PictureButton>(&list, "Command2");
        return ui::Messages::recorded().value(1);
    };
    // The save() inside the failure message runs only if the check fails, because a streamed gtest
    // message is evaluated only on failure.
    EXPECT_TRUE(save().startsWith(QStringLiteral("试卷已保存为PDF文件："))) << save().toStdString();
    // The file answer had no .pdf suffix; the saved file has one.
    EXPECT_TRUE(fs::exists(dir / "a.pdf")) << "the suffix is added";
    const std::string saved = test::fileBytes(dir / "a.pdf");
    QString failed;
    {
        const test::FullDisk disk;
        failed = save();
    }
    EXPECT_TRUE(failed.startsWith(QStringLiteral("PDF文件保存失败："))) << failed.toStdString();
    // The full disk must leave the earlier a.pdf byte for byte as it was.
    EXPECT_EQ(test::fileBytes(dir / "a.pdf"), saved);
    // Clears the file answer so later tests do not receive this folder's path.
    ui::Messages::setFileAnswer({});
}

} // namespace
} // namespace kalvora::print
