#pragma once
// The options every accounting report over the journal offers: the period, the first page's
// number, accounts with movement only, and the person, branch, works and partnership the company's
// accounting uses; and the conditions they put on a journal line, each value bound.
#include "Cb/relatorios/PeriodoContabil.h"
#include "Repositorio/reports/RelatorioFrp.h"

#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class TDBEdicaoPesquisa;
class TEdicao;
namespace db {
class Dataset;
}

// A code box's lookup by name beside it: a code typed shows its row, a row chosen puts its `chave`
// into the box; the lookup is shown and hidden with the box. Its list is the lookup's own, read when
// the window opens, so a row added meanwhile is there. The accounting reports' one routine.
enum class TListaDaPesquisa { Cadastro, Filial, Obra, SCP, ContaDoPlano };
TDBEdicaoPesquisa *PesquisaDoCodigo(TEdicao *codigo, const QString &nome, TListaDaPesquisa lista);
// The works lookup's list: the works of `filial`, none without a branch.
void ListarObrasDaFilial(TDBEdicaoPesquisa *obras, const QString &filial);
// An options line's code with the lookup's name of its row ("001 Matriz"); the code alone when no
// row has it.
QString CodigoENome(const TDBEdicaoPesquisa *pesquisa, const QString &codigo);

// Where a report's statement reads the journal: the period's lines, the lines summed into an
// account's opening, the lines that count for "só contas com movimento", and the accounts listed.
enum class TLugarDaLeitura { Lancamentos, Abertura, Movimento, Contas };
// What a place of the statement takes: an option's condition on the line, the operator's filter
// over the account code, the plan's stored opening balance.
enum class TConteudoDoLugar { SCP, Obra, Filial, Cadastro, Filtro, SaldoGuardado };
struct TLugarDaCondicao {
    TLugarDaLeitura Lugar;
    TConteudoDoLugar Conteudo;
    bool operator==(const TLugarDaCondicao &) const = default;
};
using TLugaresDasCondicoes = std::vector<TLugarDaCondicao>;

// An option's condition on a journal line, as data: a column of the line or of its entry (null
// taken as 0 or not), equal to the option's value bound under a parameter.
struct TCondicaoDaOpcao {
    TConteudoDoLugar Opcao;
    bool DaEntrada;
    const char *Coluna;
    bool NuloComoZero;
    const char *Parametro;
};
const std::vector<TCondicaoDaOpcao> &CondicoesDasOpcoes();

struct TOpcoesContabeis {
    QDate Inicio, Fim;
    bool SoMovimento = false;
    bool SoComSaldo = false;          // with SoMovimento: also the accounts with a balance before the start
    bool SemSaldosAcumulados = false; // "Não considerar saldos acumulados": opening taken as 0
    // The opening from the plan's lines alone up to the day before the start, without the plan's
    // stored opening balance: a branch's own opening, where the installation keeps one by its lines.
    bool AberturaPelasLinhas = false;
    QString Filial;                   // bound as text ("001" stays "001")
    int Cadastro = 0;                 // 0: any
    int Obra = 0;                     // below 1: any
    std::optional<int> SCP;           // 0: the entries without partnership
    // The operator's search text over the account code ("Conta: 11%"), empty for none.
    QString Filtro;
    // The places of the report's statement and what each takes; none: every condition in every
    // place, with the stored opening.
    const TLugaresDasCondicoes *Lugares = nullptr;
};

// Whether `lugar` takes `conteudo` under the options' places.
bool TemLugar(const TOpcoesContabeis &o, TLugarDaLeitura lugar, TConteudoDoLugar conteudo);

// The conditions on a journal line `l` and its entry `h` (" and ..."), their values added; with
// a place, only the options that place takes.
QString CondicoesDaLinha(const TOpcoesContabeis &o, QVariantMap &valores, const QString &linha = QStringLiteral("l"),
                         const QString &entrada = QStringLiteral("h"), std::optional<TLugarDaLeitura> lugar = std::nullopt);
// The search text over an account-code column (" and (...)"), its typed values bound; empty for none.
QString CondicaoDoFiltro(const TOpcoesContabeis &o, const QString &coluna, QVariantMap &valores);

class TRelatorioContabil : public TRelatorioFrp {
    Q_OBJECT
public:
    // `dataFinal`, `dataInicial`, `movimento`: the names of the end date, the start date and the
    // movement mark, which their stored values go by; a window that names one otherwise still
    // reads a value stored under the common name.
    TRelatorioContabil(QWidget *dono, const QString &nome, const QString &titulo, std::unique_ptr<TSolicitante> solicitante,
                       const QString &dataFinal = QStringLiteral("edtDatafin"), const QString &dataInicial = QStringLiteral("edtDataini"),
                       const QString &movimento = QStringLiteral("cbxSoMovimento"));
    QDateEdit *edtDataini, *edtDatafin;
    QLabel *lblDataini, *lblDatafin;
    QSpinBox *edtPaginaInicial;
    QCheckBox *cbxSoMovimento;
    QLineEdit *edtNumcad, *edtFilial, *edtObra, *edtSCP;
    QLabel *lblNumcad, *lblFilial, *lblObra, *lblSCP;
    TDBEdicaoPesquisa *cbxNumcad, *cbxFilial, *cbxObra, *cbxSCP;
    // The branch and the works share a row: the works needs a branch typed first; the branch is a
    // condition only while it is shown, the works whenever it is filled in.
    void lblObraClick();
    void lblFilialClick();

    TOpcoesContabeis OpcoesContabeis() const;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    // the filter goes into the report's own statements, bound, not onto the printed rows
    void AplicarFiltroNaQueryPrincipal() override {}
    void MontarTitulo() override;

protected:
    // Rows from 5 on are the report's own.
    QWidget *painel_;
    QGridLayout *grade_;
    QCheckBox *Marca(const QString &nome, const QString &texto, int linha);
    // The trial balances' own options: the level of detail (at first the chart mask's depth)
    // and three marks, "só com saldo" only while "só movimento" is ticked.
    struct TOpcoesDeBalanceteNaJanela {
        QSpinBox *Nivel;
        QCheckBox *SoComSaldo, *Quebra, *Saldo;
    };
    TOpcoesDeBalanceteNaJanela CriarOpcoesDeBalancete();
    // After the report's own controls: stored options restored, the filter's field set.
    void Concluir();
    // The search's fields, offered by "Alterar filtro..." under their names: the field list is
    // an empty row of one column per field.
    void DefinirCamposDoFiltro(const std::vector<TInfoCampoFiltro> &campos);
    TPeriodoContabil periodo_;

private:
    void MostrarObra(bool obra);
    bool obraFixa_ = false;  // the works on a row of its own, not swapped with the branch
};
