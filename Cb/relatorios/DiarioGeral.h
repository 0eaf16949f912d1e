#pragma once
// "Diário geral": every journal line of a period in date and entry order (debits before credits),
// with totals per entry, per day and for the whole period, the pages numbered from the one chosen.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include "Repositorio/core/FiltroSQL.h"
#include "platform/db/FieldType.h"

#include <QDate>
#include <QVariantList>
#include <vector>

class QCheckBox;
class QDateEdit;
class QRadioButton;
class QSpinBox;
namespace db {
class Connection;
}

// Where an entry came from, by its source table and kind, as the journal names it; null (an
// invalid text) for a source it does not know.
struct TOrigemDoLancamento {
    const char *Tabela;  // nullptr: any table
    const char *Tipo;    // nullptr: any kind
    const char *Origem;
};
const std::vector<TOrigemDoLancamento> &OrigensDoLancamento();
QString OrigemDoLancamento(const QString &tabela, const QString &tipo);

// The journal's own columns, as its statement gives them, filtered over and offered to a model
// designed by the user: name and type.
struct TColunaDoDiarioGeral {
    const char *Nome;
    db::FieldType Tipo;
    const char *Expressao;  // over the view `v`, its line `x`, `FILIAL` `f` and `CADASTRO` `c`
};
const std::vector<TColunaDoDiarioGeral> &ColunasDoDiarioGeral();

struct TLinhaDoDiario {
    QDate Data;
    int Lancamento = 0, Id = 0;
    QString Conta;          // printed with the mask of the plan of the line
    QString CodigoReduzido, Historico, Observacao, Origem, Lado;
    QString CentroDeCusto;  // by cost centre: "code - description"
    double Debito = 0, Credito = 0;
    QVariantList Colunas;   // ColunasDoDiarioGeral's values, in their order
};

struct TLancamentoDoDiario {
    int Numero = 0;
    std::vector<TLinhaDoDiario> Linhas;
    double Debitos = 0, Creditos = 0;
};

struct TDiaDoDiario {
    QDate Data;
    std::vector<TLancamentoDoDiario> Lancamentos;
    double Debitos = 0, Creditos = 0;
};

struct TDiarioGeralCalculado {
    std::vector<TDiaDoDiario> Dias;
    double Debitos = 0, Creditos = 0;
};

// Which lines the journal reads: all of them (debits first in an entry); the entries a bank entry
// made, or the lines split by an existing cost centre (both in line order).
enum class TFonteDoDiario { Geral, PorLancamentoBancario, ComCentroDeCusto };

// The statement of the journal's columns over a source, without period or order: the field
// definition the filter dialog offers.
QString ComandoDasColunasDoDiario(TFonteDoDiario fonte);
// Either date may be empty (no bound); with the account's description and source texts before
// the history when `descricaoDaConta`; `filtro`: the operator's search text over the journal's
// columns (empty for none), its values bound.
// `campos`: the filter's fields as the window's dialog names them; none: the columns by name.
TDiarioGeralCalculado CalcularDiarioGeral(db::Connection &conexao, const QDate &inicio, const QDate &fim, bool descricaoDaConta,
                                          TFonteDoDiario fonte = TFonteDoDiario::Geral, const QString &filtro = {},
                                          const std::vector<TInfoCampoFiltro> *campos = nullptr);

class TDiarioGeralVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TDiarioGeralVisualizacao(QWidget *dono = nullptr);
    db::Dataset Lancamentos{QStringLiteral("Lancamentos")};
    void Preencher(const TDiarioGeralCalculado &diario, bool totalPorLancamento, bool oficial);
};

class TDiarioGeral : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TDiarioGeral(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QRadioButton *rbtSimples, *rbtOficial;
    QDateEdit *edtDataini, *edtDatafin;
    QCheckBox *cbxTotalizar, *cbxDescConta;
    QSpinBox *edtPaginaInicial;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    // the filter goes into the journal's statement, bound, not onto the printed rows
    void AplicarFiltroNaQueryPrincipal() override {}
    void MontarTitulo() override;
    // The operator's filter as typed, empty when ignored or none.
    QString FiltroDoDiario() const;

protected:
    // A start on the opening-balance date refused; a start after the end refused.
    void VerificarPeriodo();
    // The filter dialog's fields: the journal's columns over `fonte`.
    void DefinirCamposDoDiario(TFonteDoDiario fonte);
    // "Página " or, for the installations that number sheets, "Folha ".
    QString PrefixoDaPagina;
};

void AbrirDiarioGeral(std::unique_ptr<TSolicitante> solicitante = {});
