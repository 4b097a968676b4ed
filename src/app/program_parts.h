#pragma once

#include "marking/mark_request.h"
#include "papers/class_paper.h"
#include "records/practice_report.h"

namespace kalvora::ui {
struct SoundPlayer;
class SpeechEngine;
} // namespace kalvora::ui

namespace kalvora {

// The kalvora command is a small program that writes text papers by itself and loads the rest of
// the program only when it is needed: the windows (Qt Widgets) to start the program, the sound
// player (Qt Multimedia) at the first sound, the voice (Qt's text to speech) when the first window
// that reads aloud opens, the PDF writer (Qt Gui) to write a paper as PDF. Each part is a shared
// object beside the program with one C entry point.

inline constexpr char kWindowsPart[] = "kalvora-windows.so";
inline constexpr char kWindowsEntry[] = "kalvora_windows_main";
// Starts the windows (or, with --snapshot DIR, draws them); returns the exit status.
using WindowsEntry = int (*)(int argc, char** argv);

inline constexpr char kSoundPart[] = "kalvora-sound.so";
inline constexpr char kSoundEntry[] = "kalvora_sound_player";
// The sound player (Qt Multimedia), loaded by the windows at the first sound.
using SoundEntry = const ui::SoundPlayer* (*)();

inline constexpr char kSpeechPart[] = "kalvora-speech.so";
inline constexpr char kSpeechEntry[] = "kalvora_speech_engine";
// Qt's text to speech with a Mandarin voice, loaded off the windows' thread when the first window
// that reads aloud opens (not at start: looking starts the speech services); returns a new engine
// (the caller owns it) or null when there is no Mandarin voice.
using SpeechEntry = ui::SpeechEngine* (*)();

inline constexpr char kPdfPart[] = "kalvora-pdf.so";
inline constexpr char kPdfEntry[] = "kalvora_pdf_writers";
struct PdfWriters {
    papers::ClassDocumentPdfWriter document;
    records::ReportPdfWriter report;
};
using PdfEntry = const PdfWriters* (*)();

inline constexpr char kMarkPart[] = "kalvora-mark.so";
inline constexpr char kMarkEntry[] = "kalvora_mark_runner";
// The marking of scanned pages (OpenCV and the PDF reader), loaded by the kalvora command for mark.
using MarkEntry = marking::MarkRunner (*)();

} // namespace kalvora
