/*
 * Asks for a file with Qt's own file dialog, run as one of the program's dialogs.
 * CreateDialogWindow takes the place of the base's template loading: it sets up the widget from
 * the options, adds the controls of an extra template if one is named, and hands the result to
 * AdoptWidget. On confirmation OnOK copies the choice into members before it asks OnFileNameOK, so
 * the getters read those members and not the widget.
 */
#include "platform/ui/dialogs/file_dialog.h"

#include "platform/ui/qt/widgets.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeView>

namespace {

// From pairs of description and patterns to Qt's "Description (*.a *.b)".
QStringList NameFilters(CStringView filter)
{
    const QStringList fields = ToQString(filter).split(u'|', Qt::SkipEmptyParts);
    // The patterns are appended again below, so a description that already ends in them loses them
    // first: "Text files (*.txt)|*.txt" gives "Text files (*.txt)", not the patterns twice.
    const QRegularExpression patternsInDescription(R"(\s*\([^()]*\*[^()]*\)\s*$)");
    QStringList filters;
    for (qsizetype at = 0; at + 1 < fields.size(); at += 2) {
        const QString patterns = QString(fields[at + 1]).replace("*.*", "*").replace(u';', u' ');
        filters.append(QString(fields[at]).remove(patternsInDescription) + " (" + patterns + ")");
    }
    return filters;
}

bool AddExtraControls(QFileDialog& dialog, int templateId)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    auto panel = std::make_unique<QWidget>();
    if (!grid || !LoadTemplate(templateId, *panel))
        return false;
    if (QLayout* layout = panel->layout())
        layout->setContentsMargins({});
    dialog.resize(dialog.sizeHint() + QSize(0, panel->sizeHint().height()));
    // The dialog becomes the panel's owner here; until then the unique_ptr frees it on a failed
    // load.
    grid->addWidget(panel.release(), grid->rowCount(), 0, 1, grid->columnCount());
    return true;
}

// The list's sizes, types and dates are shown whole, and the names get the rest.
void FitDetailColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>();
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all sections, which would otherwise overwrite it.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

} // namespace

// The base is initialised before m_options, so the template id is read before the options are
// moved from.
CFileDialog::CFileDialog(FileDialogOptions options, CWnd* parent)
    : CYkUiDialog(options.extraTemplateId, parent), m_options(std::move(options))
{
}

bool CFileDialog::CreateDialogWindow(CWnd* parent)
{
    const bool saves = m_options.mode == FileDialogOptions::Mode::Save;
    auto dialog = std::make_unique<DialogWidget<QFileDialog>>(OwnerWidget(parent));
    // FitDetailColumns and AddExtraControls work on Qt's own widgets and grid layout, which a
    // native dialog does not offer.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !m_options.overwritePrompt);
    dialog->setAcceptMode(saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!m_options.title.empty())
        dialog->setWindowTitle(ToQString(m_options.title));
    if (!m_options.filter.empty())
        dialog->setNameFilters(NameFilters(m_options.filter));
    dialog->setDefaultSuffix(ToQString(m_options.defaultExtension));
    dialog->setDirectory(m_options.initialFolder.empty() ? QDir::currentPath() : ToQString(m_options.initialFolder));
    dialog->selectFile(ToQString(m_options.fileName));
    dialog->setProperty(kTemplateIdProperty, GetTemplateId());
    FitDetailColumns(*dialog);
    if (GetTemplateId() != 0 && !AddExtraControls(*dialog, GetTemplateId()))
        return false;
    return AdoptWidget(*this, std::move(dialog));
}

CString CFileDialog::GetFileName() const
{
    return m_strPath.substr(m_strPath.rfind(u'/') + 1);
}

void CFileDialog::OnOK()
{
    const auto* dialog = WidgetAs<QFileDialog>(*this);
    m_strPath = FromQString(dialog->selectedFiles().value(0));
    // indexOf counts from 0 and gives -1 for an unknown filter: the second filter, at 1, becomes
    // 2, while -1 is raised to 0 and becomes 1.
    m_nFilterIndex =
        static_cast<int>(std::max<qsizetype>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()), 0)) + 1;
    if (OnFileNameOK())
        CYkUiDialog::OnOK();
}
