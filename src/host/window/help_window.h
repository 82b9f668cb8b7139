#pragma once

#include <QTextBrowser>

#include <filesystem>

// A window that shows the guide, a Markdown file in which <a id="TOPIC"></a> marks the heading that follows.
class HelpWindow : public QTextBrowser {
public:
    explicit HelpWindow(const std::filesystem::path& guide);

    // Without regard to case. False for an unknown topic, for which the beginning is shown.
    bool ShowTopic(const QString& topic);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TakeOutTopics();

    QHash<QString, int> m_topics; // positions in the text, by topic in lower case
};
