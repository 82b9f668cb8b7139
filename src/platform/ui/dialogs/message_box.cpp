/*
 * Puts a question in a Qt message box and returns the id of the chosen answer. The list made from
 * the style decides everything else: its order is that of the buttons, its first entry is the
 * default, and its last is the result whenever no button was clicked, no application exists or the
 * program runs unattended.
 */
#include "platform/ui/dialogs/message_box.h"

#include "platform/ui/application.h"
#include "platform/ui/qt/widgets.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Each half of the style is a number to compare whole, not a set of flags: 0x23 splits into 0x3,
// MB_YESNOCANCEL, and 0x20, MB_ICONQUESTION.
constexpr unsigned kButtonBits = 0x0F;
constexpr unsigned kIconBits = 0xF0;

// The last answer is the cautious one.
std::vector<int> Answers(unsigned style)
{
    switch (style & kButtonBits) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    // Takes MB_OK and unknown values, so the list is never empty and front() and back() are valid.
    default:
        return {IDOK};
    }
}

QMessageBox::StandardButton ButtonFor(int answer)
{
    switch (answer) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(unsigned style)
{
    switch (style & kIconBits) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MessageBox(CWnd* owner, CStringView text, CStringView caption, unsigned style)
{
    const std::vector<int> answers = Answers(style);
    if (!AfxGetApp())
        return answers.back();
    if (AfxGetApp()->IsUnattended()) {
        Raise(AfxGetApp()->onUnattendedMessage, text);
        return answers.back();
    }

    const ModalScope modal;
    // exec runs a nested event loop, in which the owner may be destroyed and take the box along.
    // The QPointer then turns null, which the code after exec allows for.
    const QPointer<QMessageBox> box =
        new QMessageBox(IconFor(style), ToQString(caption), {}, QMessageBox::NoButton, OwnerWidget(owner));
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQString(text));
    for (const int answer : answers)
        box->addButton(ButtonFor(answer))->setProperty(kControlIdProperty, answer);
    // Both settings look the button up in the box, so they must come after the loop that adds the
    // buttons.
    box->setDefaultButton(ButtonFor(answers.front()));
    box->setEscapeButton(ButtonFor(answers.back()));
    box->exec();
    const int answer = box && box->clickedButton() ? ControlIdOf(*box->clickedButton()) : answers.back();
    delete box;
    return answer;
}
