#include "platform/ui/dialogs/choosers.h"

#include "platform/ui/application.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int kSwatchSize = 16;
constexpr int kShadesPerHue = 10;

QIcon Swatch(const QColor& color)
{
    return ColorSwatch(color, {kSwatchSize, kSwatchSize});
}

QDialogButtonBox* AddButtons(QDialog& dialog, QFormLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setProperty(kControlIdProperty, IDOK);
    buttons->button(QDialogButtonBox::Cancel)->setProperty(kControlIdProperty, IDCANCEL);
    // Set here: with the font dialog embedded, whose hidden OK counts as a default, the box would make none.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addRow(buttons);
    return buttons;
}

bool IsConfirmed(QDialog& dialog)
{
    const ModalScope modal;
    return !AfxGetApp()->IsUnattended() && dialog.exec() == QDialog::Accepted;
}

// One column of swatches for each hue. The pressed swatch and the number follow one another.
QGridLayout* MakeSwatches(QSpinBox& number)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    for (int color = 1; color <= kLastPaletteColor; ++color) {
        auto* swatch = new QToolButton;
        swatch->setIcon(Swatch(ToQColor(PaletteColor(color))));
        swatch->setToolTip(QString::number(color));
        swatch->setAutoRaise(true);
        swatch->setCheckable(true);
        swatch->setAutoExclusive(true);
        swatch->setChecked(color == number.value());
        swatch->setFocusPolicy(Qt::NoFocus);
        QObject::connect(swatch, &QToolButton::clicked, &number, [&number, color] { number.setValue(color); });
        QObject::connect(&number, &QSpinBox::valueChanged, swatch, [swatch, color](int value) {
            if (value == color)
                swatch->setChecked(true);
        });
        grid->addWidget(swatch, color % kShadesPerHue, color / kShadesPerHue);
    }
    return grid;
}

QComboBox* MakeTextColors(const QColor& initial)
{
    auto* colors = new QComboBox;
    for (const QString name : {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver", "Red",
                               "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"})
        colors->addItem(Swatch(QColor(name)), name, QColor(name));
    if (colors->findData(initial) < 0)
        colors->addItem(Swatch(initial), "Custom", initial);
    colors->setCurrentIndex(colors->findData(initial));
    return colors;
}

// Qt lays the label of the writing systems flush against the box of effects above it.
void SpaceOutWritingSystem(QFontDialog& fonts)
{
    const int gap = fonts.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &fonts);
    for (QLabel* label : fonts.findChildren<QLabel*>()) {
        if (qobject_cast<QComboBox*>(label->buddy()))
            label->setContentsMargins(0, std::max(gap, 6), 0, 0);
    }
}

} // namespace

std::optional<int> ChoosePaletteColor(CWnd* owner, int initialNumber)
{
    QDialog dialog(OwnerWidget(owner));
    dialog.setObjectName("paletteColorDialog");
    dialog.setWindowTitle("Select Colour");
    auto* layout = new QFormLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto* number = new QSpinBox;
    number->setRange(1, kLastPaletteColor);
    number->setValue(initialNumber);
    layout->addRow(MakeSwatches(*number));
    layout->addRow("Colour &number:", number);
    AddButtons(dialog, *layout);
    return IsConfirmed(dialog) ? std::optional(number->value()) : std::nullopt;
}

std::optional<FontChoice> ChooseFont(CWnd* owner, CStringView title, const FontChoice& initial,
                                     const std::function<void()>& onHelp)
{
    QDialog dialog(OwnerWidget(owner));
    dialog.setWindowTitle(ToQString(title));
    auto* layout = new QFormLayout(&dialog);

    auto* fonts = new QFontDialog;
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setSizeGripEnabled(false);
    fonts->layout()->setContentsMargins({});
    SpaceOutWritingSystem(*fonts);
    QFont shown = ToQFont(initial.font);
    const QFontInfo resolved(shown); // the lists know neither every alias of a family nor "Normal" for "Book"
    shown.setFamily(resolved.family());
    shown.setStyleName(resolved.styleName());
    fonts->setCurrentFont(shown);
    // The embedded dialog would swallow Enter, having no buttons of its own.
    auto* enter = new QShortcut(fonts);
    enter->setKeys({Qt::Key_Return, Qt::Key_Enter});
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(enter, &QShortcut::activated, &dialog, &QDialog::accept);
    QObject::connect(fonts, &QDialog::finished, &dialog, &QDialog::done);
    layout->addRow(fonts);
    QComboBox* colors = MakeTextColors(ToQColor(initial.color));
    layout->addRow("&Colour:", colors);

    QDialogButtonBox* buttons = AddButtons(dialog, *layout);
    buttons->addButton(QDialogButtonBox::Help)->setAutoDefault(false); // Enter stays with OK after Help was used
    const auto help = [&onHelp] { Raise(onHelp); };
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, help);
    QObject::connect(new QShortcut(Qt::Key_F1, &dialog), &QShortcut::activated, &dialog, help);

    // A font that the user leaves alone comes back exactly as it was given.
    FontSpec font = initial.font;
    QObject::connect(fonts, &QFontDialog::currentFontChanged, &dialog,
                     [&font](const QFont& current) { font = FromQFont(current); });
    if (!IsConfirmed(dialog))
        return std::nullopt;
    return FontChoice{font, FromQColor(colors->currentData().value<QColor>())};
}
