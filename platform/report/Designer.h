#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace report {

class Report;
class ReportEditor;

// What the caller of the designer decides: where a save goes and what "Abrir" loads. Each
// answers true when it saved or loaded; false leaves the designer as it was (cancelled, or
// the caller showed why).
struct DesignerHooks {
    std::function<bool(Report &report, bool saveAs)> save;
    std::function<bool(Report &report)> open;
};

// The report designer over a report it doesn't own, with the report's published datasets
// and their live rows. Every change goes through its ReportEditor, which tests drive
// headless; the widgets only show and call it.
//
// Window: the report's file name as its title; the structure tree of pages, bands and
// objects; the page with its bands and objects, selected, dragged and resized with the
// mouse; the property inspector of the selected item; the data tree (datasets and their
// fields by caption beside their names, less the datasets the report hides and the fields
// their dataset hides), the
// report's variables by category and the functions by category with their descriptions;
// the actions to add every band kind (a group header asks its condition, a data band its
// dataset), memos, lines, shapes, pictures and bar codes, to delete, to preview on the live
// rows, to save, save as and open through the hooks. Closing a modified report asks whether
// to save it first.
//
// Object names for tests: "Estrutura" (tree), "Pagina" (the page canvas), "Propriedades"
// (inspector), "Dados" (data tree), "Variaveis", "Funcoes" (trees), the actions "salvar",
// "salvarComo", "abrir", "visualizar", "excluir".
class Designer : public QDialog {
    Q_OBJECT
public:
    Designer(Report &report, DesignerHooks hooks, QWidget *parent = nullptr);
    ~Designer() override;

    // Runs a designer modally (ui::runModal) on the report: an error while it is built or
    // runs is shown with the application's exception box, and the designer is freed in
    // every case.
    static void design(Report &report, DesignerHooks hooks, QWidget *parent = nullptr);

    Report &report() const;
    ReportEditor &editor() const;

    // The selected page, band or object; empty for none.
    QString selected() const;
    void select(const QString &name);
    // The page the canvas shows.
    QString currentPage() const;
    void showPage(const QString &page);

    // Through the hooks; a save that succeeds leaves the report unmodified. Without a save
    // hook a save writes our model file (asking for it on save as or without a file name);
    // without an open hook opening reads one.
    bool save(bool saveAs = false);
    bool openReport();
    // Prepares the report on its datasets and shows the pages in a preview (modally); an
    // error of the model is shown and the designer stays.
    bool preview();

    // What the data, variable and function panels list.
    QStringList datasetNames() const;
    QStringList fieldNames(const QString &dataset) const;
    // What the data tree shows for a field: its caption, or its name when it has none. The
    // expression a double-click inserts always names the field.
    QString fieldCaption(const QString &dataset, const QString &field) const;
    QStringList variableCategories() const;
    QStringList variableNames(const QString &category) const;
    QStringList functionCategories() const;
    QStringList functionNames(const QString &category) const;
    QString functionDescription(const QString &function) const;

    // Shows the model again after a change made on it from outside (an open hook loading a
    // file into it does this through openReport()).
    void refresh();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool confirmClose();

    struct Impl;
    std::unique_ptr<Impl> d_;
};

}
