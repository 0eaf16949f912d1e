#pragma once
// "Consulta de lançamentos contábeis": the entries that came from a payable or receivable
// document, one of their instalments or a bank movement, each listed once by its link, with the
// composed history, the lines and the source of the selected entry. Entries typed by hand carry
// no link and are not listed.
#include "Repositorio/forms/consulta/ConsultaTabela.h"

class QGroupBox;
class QLabel;
class QTabWidget;

namespace ctb {
// The list's statement: the five kinds of link, the composed history around them and the
// search marker outside.
QString ComandoDaConsultaDeLancamentos();
// The lines of the entry `:Lançamento` and the source of the keys of the selected entry.
QString ComandoDasPartidasDoLancamento();
QString ComandoDaOrigemDoLancamento();
} // namespace ctb

class TConsultaLancamentosContabeis : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TConsultaLancamentosContabeis(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TConsultaLancamentosContabeis() override;

    void Inicializar() override;
    void pgcContabilizacaoChange();
    void AtualizarControles();

    db::Dataset qryPartidas{QStringLiteral("qryPartidas")};
    db::Dataset qryOrigem{QStringLiteral("qryOrigem")};
    db::DataSource dtsPartidas, dtsOrigem;

    QTabWidget *pgcContabilizacao = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsPartidas = nullptr, *tbsOrigem = nullptr;
    QGroupBox *grpDocumento = nullptr, *grpBancario = nullptr;
    QLabel *lblSemOrigem = nullptr;
    ui::DatasetGrid *grdPartidas = nullptr;

private:
    void MontarPaginas();
};

void AbrirConsultaLancamentosContabeis(std::unique_ptr<TSolicitante> solicitante = {});
