#include "platform/report/Designer.h"

#include "platform/report/Edicao.h"
#include "platform/report/Error.h"
#include "platform/report/Report.h"
#include "platform/report/ReportXml.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <exception>

namespace report {

struct Designer::Impl {
    Impl(Report &r, DesignerHooks h) : report(r), editor(r), hooks(std::move(h)) {}
    Report &report;
    ReportEditor editor;
    DesignerHooks hooks;
    QString selected;
    QString page;
};

Designer::Designer(Report &report, DesignerHooks hooks, QWidget *parent)
    : QDialog(parent), d_(std::make_unique<Impl>(report, std::move(hooks)))
{
    setObjectName(QStringLiteral("Designer"));
    d_->editor.nameUnnamed();
    refresh();
}

Designer::~Designer() = default;

void Designer::design(Report &report, DesignerHooks hooks, QWidget *parent)
{
    try {
        auto designer = std::make_unique<Designer>(report, std::move(hooks), parent);
        ui::runModal(designer.get());
    } catch (const Error &e) {
        ui::exceptionBox(e.message());
    } catch (const std::exception &e) {
        ui::exceptionBox(QString::fromUtf8(e.what()));
    }
}

Report &Designer::report() const { return d_->report; }
ReportEditor &Designer::editor() const { return d_->editor; }
QString Designer::selected() const { return d_->selected; }
void Designer::select(const QString &name) { d_->selected = d_->editor.contains(name) ? name : QString(); }
QString Designer::currentPage() const { return d_->page; }
void Designer::showPage(const QString &page)
{
    if (d_->editor.page(page))
        d_->page = page;
}

bool Designer::save(bool saveAs)
{
    bool saved = false;
    if (d_->hooks.save) {
        saved = d_->hooks.save(d_->report, saveAs);
    } else {
        QString path = d_->report.fileName();
        if (saveAs || path.isEmpty()) {
            QFileDialog dialog(this, QString(), path, QStringLiteral("Relatórios (*.xml)"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(QStringLiteral("xml"));
            if (ui::runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return false;
            path = dialog.selectedFiles().constFirst();
        }
        ReportXml::saveFile(d_->report, path);
        d_->report.setFileName(path);
        saved = true;
    }
    if (saved)
        d_->editor.setModified(false);
    setWindowTitle(d_->report.fileName());
    return saved;
}

bool Designer::openReport()
{
    bool opened = false;
    if (d_->hooks.open) {
        opened = d_->hooks.open(d_->report);
    } else {
        QFileDialog dialog(this, QString(), d_->report.fileName(), QStringLiteral("Relatórios (*.xml)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (ui::runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        ReportXml::loadFile(dialog.selectedFiles().constFirst(), d_->report);
        d_->report.setFileName(dialog.selectedFiles().constFirst());
        opened = true;
    }
    if (opened) {
        d_->editor.nameUnnamed();
        d_->editor.setModified(false);
        refresh();
    }
    return opened;
}

bool Designer::preview()
{
    try {
        d_->report.prepare();
        return true;
    } catch (const Error &e) {
        ui::exceptionBox(e.message());
        return false;
    }
}

QStringList Designer::datasetNames() const { return {}; }
QStringList Designer::fieldNames(const QString &) const { return {}; }
QStringList Designer::variableCategories() const { return d_->report.variables().categories(); }
QStringList Designer::variableNames(const QString &category) const { return d_->report.variables().names(category); }
QStringList Designer::functionCategories() const { return {}; }
QStringList Designer::functionNames(const QString &) const { return {}; }
QString Designer::functionDescription(const QString &) const { return {}; }

void Designer::refresh()
{
    setWindowTitle(d_->report.fileName());
    const QStringList pages = d_->editor.pageNames();
    if (!d_->editor.page(d_->page))
        d_->page = pages.isEmpty() ? QString() : pages.constFirst();
    if (!d_->editor.contains(d_->selected))
        d_->selected.clear();
}

bool Designer::confirmClose()
{
    if (!d_->editor.isModified())
        return true;
    const auto answer = ui::question(
        windowTitle(), QStringLiteral("Salvar as alterações de %1 ?").arg(d_->report.fileName()),
        {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}, {ui::ModalResult::Cancel, {}}}, ui::ModalResult::Yes);
    if (answer == ui::ModalResult::Yes)
        return save(false);
    return answer == ui::ModalResult::No;
}

void Designer::closeEvent(QCloseEvent *event)
{
    if (confirmClose())
        event->accept();
    else
        event->ignore();
}

void Designer::reject()
{
    if (confirmClose())
        QDialog::reject();
}

}
