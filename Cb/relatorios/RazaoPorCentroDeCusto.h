#pragma once
// The ledgers that break the general ledger down by cost centre, by person, or both: per group an
// opening balance, the period's lines with debit, credit, running balance and counterpart. One
// engine, five members told by TTipoDoRazaoPorCentro; the account ledger by cost centre also mails
// itself to the centre's manager.
#include "Cb/relatorios/EmailDoResponsavel.h"
#include "Cb/relatorios/Razao.h"
#include "Cb/relatorios/RelatorioContabil.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <memory>
#include <vector>

namespace db {
class Connection;
}

enum class TTipoDoRazaoPorCentro {
    ContaPorCentroDeCusto,            // cost centre / account, opening per account and centre
    CentroDeCustoPorConta,            // account / cost centre, the same openings
    ContaPorCentroDeCustoAgrupado,    // account only, a line's centres summed
    ContaPorCadastroECentroAgrupado,  // person / account, a line's centres summed
    PorCadastro,                      // account / person, from the journal by person
};

struct TLinhaDoRazaoPorCentro {
    QDate Data;
    int Lancamento = 0;
    QString Historico, ContraPartida, Lado;
    double Valor = 0;
    double Saldo = 0;  // after the line
    double Debito() const { return Lado == u"D" ? Valor : 0; }
    double Credito() const { return Lado == u"C" ? Valor : 0; }
};

// One inner group: its outer group's key and title, its own, the opening balance and its lines.
struct TGrupoDoRazaoPorCentro {
    QString Grupo, TituloDoGrupo;  // outer: centre, account or person
    QString RotuloDoGrupo;         // printed before the outer title ("Conta Contábil: " by person)
    QString Conta, DescricaoDaConta, Natureza;
    QString Centro, DescricaoDoCentro;
    QVariant Cadastro;  // null: lines without a person
    QString Nome;
    QString TituloDoSubgrupo;
    double SaldoInicial = 0, Debitos = 0, Creditos = 0;
    std::vector<TLinhaDoRazaoPorCentro> Linhas;
};

struct TOpcoesDoRazaoPorCentro {
    TTipoDoRazaoPorCentro Tipo = TTipoDoRazaoPorCentro::ContaPorCentroDeCusto;
    QDate Inicio, Fim;
    QString Filtro;    // the operator's search text over the member's fields
    int Cadastro = 0;  // the grouped ledger by cost centre: one person's lines
};

// The searchable fields of a member, their columns under the alias given.
std::vector<TInfoCampoFiltro> CamposDoRazaoPorCentro(TTipoDoRazaoPorCentro tipo, const QString &alias = QStringLiteral("v"));
// The members that need a condition refuse without one: on the cost centre "Deve ser informado o
// filtro por centro de custo.", on the account "Deve ser informado o filtro por conta contábil.".
void ValidarFiltroDoRazaoPorCentro(TTipoDoRazaoPorCentro tipo, const QString &filtro);
// The groups in the member's order. The period is refused as every report's, except by person.
std::vector<TGrupoDoRazaoPorCentro> CalcularRazaoPorCentro(db::Connection &conexao, const TOpcoesDoRazaoPorCentro &o);
// The short history of these ledgers: the line's text for an entry typed by hand, nothing for a
// bank entry, else the kind of posting; then the document, the person and the bank entry.
QString HistoricoCurtoDoRazao(const TOrigemDoHistorico &o);

// The one cost centre a search text names, for the mail: "É preciso informar um centro de custo
// para enviar e-mail" without one, "Deve ser informado um único centro de custo de cada vez para
// enviar e-mail" for a pattern.
QString CentroDeCustoDoFiltro(const QString &filtro);

class TRazaoPorCentroVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRazaoPorCentroVisualizacao(QWidget *dono = nullptr);
    db::Dataset Razao{QStringLiteral("Razao")};
    QString Mascara;
    bool TotaisDaConta = false;
    void Preencher(const std::vector<TGrupoDoRazaoPorCentro> &grupos);
};

class TRazaoPorCentro : public TRelatorioContabil {
    Q_OBJECT
public:
    TRazaoPorCentro(TTipoDoRazaoPorCentro tipo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TOpcoesDoRazaoPorCentro Opcoes() const;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    const TTipoDoRazaoPorCentro Tipo;
    // the account ledger by cost centre mails itself to the centre's manager
    QLabel *lblEnviarEmail = nullptr;
    std::unique_ptr<TAbaDeEmail> Email;
    void lblEnviarEmailClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TOpcoesDoRazaoPorCentro opcoes_;
};

void AbrirRazaoContaPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRazaoCentroDeCustoPorConta(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRazaoContaPorCentroDeCustoAgrupado(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRazaoContaPorCentroDeCustoECadastroAgrupado(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRazaoPorCadastro(std::unique_ptr<TSolicitante> solicitante = {});
