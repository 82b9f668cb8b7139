/*
 * The Markdown guide is read once, in the constructor, and its topics can then be jumped to by
 * name. Anchors and escaped bars are swapped for private characters before Qt parses the text, and
 * dealt with in the finished document. TakeOutTopics() removes the anchor marks and notes their
 * positions in m_topics, so edits that change the length of the text must come before it.
 */
#include "host/window/help_window.h"

#include "platform/base/files.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>

namespace {

// Qt's Markdown reader drops empty anchors. So they pass through it as words between these two private characters.
constexpr QChar kTopicStart(u'\uE000');
constexpr QChar kTopicEnd(u'\uE001');
constexpr QChar kBar(u'\uE002');

// Gives tables and headings the room that Qt's Markdown reader does not.
void Loosen(QTextDocument& guide)
{
    QTextCursor edit(&guide);
    // Joins the changes into one, so that the document is not laid out again after each.
    edit.beginEditBlock();
    guide.setDocumentMargin(16);
    for (QTextFrame* frame : guide.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setCellSpacing(0);
            format.setBorderBrush(Qt::lightGray);
            format.setCellPadding(4);
            table->setFormat(format);
        }
    }
    for (QTextBlock block = guide.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Lets the long lines of code blocks wrap at the width of the window.
        format.setNonBreakableLines(false);
        if (format.headingLevel() > 1)
            format.setTopMargin(16);
        QTextCursor(block).setBlockFormat(format);
    }
    edit.endEditBlock();
}

} // namespace

HelpWindow::HelpWindow(const std::filesystem::path& guide)
{
    setObjectName(QStringLiteral("help"));
    setWindowFlag(Qt::Dialog);
    setWindowTitle(QStringLiteral("dbNexus guide"));
    // The browser would otherwise try to load a link as a new document. Here a link with a
    // fragment shows that topic, and one without does nothing.
    setOpenLinks(false);
    resize(820, 680);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.hasFragment())
            ShowTopic(link.fragment());
    });

    QString text = QString::fromStdString(ReadWholeFile(guide).value_or("The guide, `guide.md`, is missing."));
    // As a code span the topic passes through the parser literally; underscores in it, for
    // example, are not taken for emphasis.
    text.replace(QRegularExpression(QStringLiteral(R"re(<a id="([^"]*)"></a>)re")),
                 kTopicStart + QStringLiteral("`\\1`") + kTopicEnd);
    // Left as it is, the backslash that keeps a bar from ending a table cell would show.
    text.replace(QStringLiteral("\\|"), QString(kBar));
    setMarkdown(text);
    const QString bar(kBar);
    // The tables are already parsed by now, so a bar can no longer split a cell. The inserted text
    // replaces the selected mark.
    for (QTextCursor found = document()->find(bar); !found.isNull(); found = document()->find(bar, found))
        found.insertText(QStringLiteral("|"));
    Loosen(*document());
    TakeOutTopics();
}

void HelpWindow::TakeOutTopics()
{
    // The blank after a mark goes too, or the text behind the anchor would start with it.
    const QRegularExpression mark(QStringLiteral("%1([^%2]*)%2 ?").arg(kTopicStart).arg(kTopicEnd));
    for (QTextCursor found = document()->find(mark); !found.isNull(); found = document()->find(mark, found)) {
        const QString topic = mark.match(found.selectedText()).captured(1);
        found.removeSelectedText();
        // The search runs forwards, so later removals lie behind this position and leave it right.
        // Topics are stored in lower case, as ShowTopic() looks them up.
        m_topics.insert(topic.toLower(), found.position());
    }
}

bool HelpWindow::ShowTopic(const QString& topic)
{
    show();
    raise();
    activateWindow();
    // An unknown topic gives position 0, so the guide is shown from its start and the answer is
    // false.
    const QTextBlock place = document()->findBlock(m_topics.value(topic.toLower()));
    document()->documentLayout()->blockBoundingRect(document()->lastBlock()); // completes the layout
    verticalScrollBar()->setValue(static_cast<int>(document()->documentLayout()->blockBoundingRect(place).top()));
    return m_topics.contains(topic.toLower());
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QTextBrowser::keyPressEvent(event);
}
