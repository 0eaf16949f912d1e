#pragma once
// What the trial balances by person, by cost centre and the DFC listing share: an options window
// of a period and the operator's search text, work tables of the run's own, search texts turned
// into conditions with bound values, figures in pt-BR and the columns of a built-in layout.
#include "Cb/relatorios/Balancete.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/reports/RelatorioFrp.h"

#include <QVariantMap>
#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;

namespace db {
class Connection;
class Dataset;
}
namespace report {
class Band;
class Memo;
}

namespace relatorio_do_periodo {

// Figures as the accountant reads them, whatever the workstation's locale; nothing for zero
// where the layout asks for blanks.
QString Valor(double v, bool brancoNoZero = false);
// "669,75 DB", "*" against the account's nature.
QString SaldoContabil(double v, const QString &natureza, bool brancoNoZero = false);
QVariant Dia(const QDate &d);
void Vincular(db::Dataset &d, const QVariantMap &valores);
// The statement's rows, read forward.
void Consultar(db::Connection &conexao, const QString &sql, const QVariantMap &valores, const std::function<void(db::Dataset &)> &linha);
void Executar(db::Connection &conexao, const QString &sql, const QVariantMap &valores);

// The search text over the fields (" and (...)"), every typed value bound under `prefixo`; empty
// when the text yields no condition. `texto`, when given, receives the condition as built (its
// column names, never the typed values).
QString CondicaoDeBusca(const QString &busca, const std::vector<TInfoCampoFiltro> &campos, QVariantMap &valores, const QString &prefixo,
                        QString *texto = nullptr);
TInfoCampoFiltro CampoDeBusca(const QString &rotulo, const QString &coluna, db::FieldType tipo, int tamanho);

// A connection-local temporary table under a name of the run's own, dropped when the run ends
// however it ends; the work tables' hook (DefinirGanchoDaTabelaDoBalancete) runs once it is full.
class TTabelaDeTrabalho {
public:
    TTabelaDeTrabalho(db::Connection &conexao, const QString &prefixo);
    ~TTabelaDeTrabalho();
    TTabelaDeTrabalho(const TTabelaDeTrabalho &) = delete;
    TTabelaDeTrabalho &operator=(const TTabelaDeTrabalho &) = delete;
    const QString &Nome() const { return nome_; }
    // `sql` holds "%1" where the table's name goes ("select ... into %1 from ...").
    void Criar(const QString &sql, const QVariantMap &valores);

private:
    db::Connection &conexao_;
    QString nome_;
    bool criada_ = false;
};
void AvisarTabelaCheia(db::Connection &conexao, const QString &tabela);

struct TColunaDoLeiaute {
    const char *titulo, *memo, *campo;
    double x, largura;
    bool direita;
};
report::Memo &Coluna(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto,
                     bool direita = false);
// The titles into `titulos` at `y` (when given) and the fields of `dataset` into `dados`.
void Colunas(report::Band *titulos, double y, report::Band &dados, const QString &dataset, const std::vector<TColunaDoLeiaute> &colunas);

} // namespace relatorio_do_periodo

// The options window of a period ("Período", "De:", "Até:") and the framework's search text over
// the report's own fields.
class TRelatorioDoPeriodo : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioDoPeriodo(QWidget *dono, const QString &nome, const QString &titulo, const QString &dataInicial, const QString &dataFinal,
                        std::unique_ptr<TSolicitante> solicitante);
    QDateEdit *edtDataIni, *edtDataFim;
    QDate Inicio() const;
    QDate Fim() const;
    // The operator's search text, empty when ignored or none.
    QString Busca() const;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    // the search goes into the report's own statements, bound, not onto the printed rows
    void AplicarFiltroNaQueryPrincipal() override {}

protected:
    QWidget *painel_;
    QGridLayout *grade_;
    QCheckBox *Marca(const QString &nome, const QString &texto, int linha);
    QLineEdit *Campo(const QString &nome, const QString &rotulo, int linha);
    // After the report's own controls: the fields the search offers, the stored options restored.
    void Concluir(const std::vector<TInfoCampoFiltro> &campos, bool comBusca = true, const QString &origemDosCampos = {});
};
