#pragma once
// The line below the header after a print: "Gespeichert: <path>", a button that opens the folder
// of the file and one that closes the line. Hidden until the first print; each print replaces the
// path. It closes by its button, by Escape while the focus is in it, and by itself after a while
// (not while the mouse or the focus is on it).

#include <QWidget>

#include <chrono>
#include <filesystem>

class QTimer;

namespace proviantor {

namespace kit {
class Button;
class Label;
}  // namespace kit

class PrintNotice : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds SHOWN_FOR{20};

    explicit PrintNotice(QWidget* parent = nullptr);

    void show_saved(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }
    kit::Label* text_label() const { return text_; }
    kit::Button* folder_button() const { return folder_; }
    kit::Button* close_button() const { return close_; }
    QTimer* hide_timer() const { return hide_timer_; }

signals:
    void folder_requested(const std::filesystem::path& folder);

private:
    void close_notice();
    void hide_when_unused();

    std::filesystem::path file_;
    kit::Label* text_;
    kit::Button* folder_;
    kit::Button* close_;
    QTimer* hide_timer_;
};

}  // namespace proviantor
