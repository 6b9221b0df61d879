#pragma once
// The line below the header after a print: "Gespeichert: <path>" and a button that opens the
// folder of the file. Each print replaces the path.

#include "app/notice_line.h"

#include <chrono>
#include <filesystem>

namespace proviantor {

class PrintNotice : public NoticeLine {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds SHOWN_FOR{20};

    explicit PrintNotice(QWidget* parent = nullptr);

    void show_saved(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }
    kit::Button* folder_button() const { return action_button(); }

signals:
    void folder_requested(const std::filesystem::path& folder);

private:
    std::filesystem::path file_;
};

}  // namespace proviantor
