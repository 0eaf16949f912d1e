#pragma once
// The classic cash-flow engine: reads the movements of a caller's query, converts them into the
// reporting currency, places them in period columns, keeps one line per category, cost centre or
// party, works the code hierarchy and writes the result into a work table of its own run.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace sf {

// What a run asks of its progress window: the phase it is in, and whether the operator cancelled.
class TProgressoFluxo {
public:
    virtual ~TProgressoFluxo() = default;
    virtual void Fase(const QString &texto) = 0;
    virtual bool Cancelado() = 0;
};

// A column: a period from Inicio to Fim; a null Inicio marks the average column (Fim null too) or
// an overdue one (Fim the day before the base date).
struct TColunaFluxo {
    QDate Inicio, Fim;
    bool operator==(const TColunaFluxo &o) const { return Inicio == o.Inicio && Fim == o.Fim; }
};

struct TLinhaFluxo {
    QString Origem; // "1" receipts, "2" payments
    QString Item;
    QVector<double> Totais;
    QVector<double> Valores; // the line's own amounts; empty on lines the engine adds
};

enum class Discriminacao { Categoria = 0, CentroDeCusto = 1, Cadastro = 2 };

struct TOpcoesFluxo {
    int Modo = 0;
    Discriminacao Linhas = Discriminacao::Categoria;
    bool Pagar = true, Receber = true, Quitados = true, Pendentes = true;
    bool PedidosCompra = false, PedidosVenda = false;
    bool PrevisoesPagamento = false, PrevisoesRecebimento = false;
    bool SaldoPedidos = false;
    QString Moeda;
    QDate DataBase;
    int Dias = 0, Semanas = 0, Meses = 0, Anos = 0;
    bool DiasCobranca = false, DiasUteis = false;
    int VencidosReceber = 0; // 0 not shown, 1 leading overdue column, 2 trailing one
    bool VencidosPagar = false;
    bool EvoluirVencidosReceber = false, EvoluirVencidosPagar = false;
    bool Media = false;
    int Nivel = 9;
    bool IncluirNiveisSuperiores = true;
    bool Ratear = false;
    QString Restricao; // the permitted cost centres, built by the program; its values in Parametros
    QString Item;
    QDate DataInicial, DataFinal;
    QStringList CentrosDeCusto;
};

// The code hierarchy under a mask: "X" one code character, anything else a level separator.
int NivelDaConta(const QString &codigo, const QString &mascara);
QString PrefixoDoNivel(const QString &codigo, int nivel, const QString &mascara);
QString ContaSuperior(const QString &codigo, const QString &mascara);

// The columns of a mode-0 run, in order, and the label and running-balance flag of each.
std::vector<TColunaFluxo> MontarPeriodos(const TOpcoesFluxo &o);
QString RotuloDoPeriodo(const TColunaFluxo &c);

// The movement query with the run's conditions written in. A template missing a marker the
// options need is refused, naming the marker.
// The dates travel as the parameters DataBase, DataInicial and DataFinal, and the conference's
// item as Item, which DefinirDatas sets on a query of that text (the conference's caller too).
QString AplicarCondicoes(const TOpcoesFluxo &o, const QString &modelo);
void DefinirDatas(db::Dataset &consulta, const TOpcoesFluxo &o);

// The sub-codes of a code, in code order (every code that begins with it and differs from it).
using TSubcodigos = std::function<QStringList(const QString &codigo)>;
// The part of `valor` on `codigo` that falls to `subcodigo`, split in equal parts among the
// direct sub-codes at every level on the way down.
double CalcularRateio(const QString &codigo, const QString &subcodigo, double valor, const TSubcodigos &sub,
                      bool *temSubcodigos = nullptr);

// The level work over a line list (categories and cost centres only).
void RatearValores(std::vector<TLinhaFluxo> &linhas, const TSubcodigos &sub);
void CompletarNiveis(std::vector<TLinhaFluxo> &linhas, const QString &mascara);
void FiltrarNiveis(std::vector<TLinhaFluxo> &linhas, const QString &mascara, int nivel, bool incluirSuperiores);

class TdtmDadosFluxoCaixa {
public:
    // Runs on the connection given (the operator's company connection) and reads rates and
    // parties on `geral`; null takes the data module's own.
    explicit TdtmDadosFluxoCaixa(TProgressoFluxo *progresso = nullptr, db::Connection *empresa = nullptr,
                                 db::Connection *geral = nullptr);
    // Drops the run's result table: it lives no longer than the engine.
    ~TdtmDadosFluxoCaixa();
    TdtmDadosFluxoCaixa(const TdtmDadosFluxoCaixa &) = delete;
    TdtmDadosFluxoCaixa &operator=(const TdtmDadosFluxoCaixa &) = delete;

    QString qryBase; // the caller's movement query template
    // Values of the template's own parameters (the operator's filter, the permitted cost
    // centres), bound at every run.
    QList<QPair<QString, QVariant>> Parametros;

    // Mode 0. False when cancelled or failed (the failure is shown, the table gone).
    bool GerarFluxo(TOpcoesFluxo o);
    // Mode 2: one column per cost-centre code.
    bool GerarPorCentroDeCusto(TOpcoesFluxo o);
    // Mode 1: the conference's SQL text; nothing is run.
    QString MontarSQLConferencia(TOpcoesFluxo o);
    QString NomeTabelaResultado() const { return tabela_; }

    // The options and the columns of a run, without running it (the column placement alone).
    void DefinirOpcoes(const TOpcoesFluxo &o);
    const std::vector<TColunaFluxo> &Colunas() const { return colunas_; }
    int ObterColuna(const QDate &data, const QString &origem, const QString &situacao, int conta);
    double ConverterMoeda(double valor, const QDate &data, const QString &situacao);
    QStringList Subcodigos(const QString &codigo, bool centroDeCusto);
    QString Mascara(bool centroDeCusto);

private:
    bool Executar(TOpcoesFluxo o, int modo);
    bool Fase(const QString &texto);
    void CriarTabelaResultado();
    void TransferirValores();
    void LargarTabela();
    TLinhaFluxo &ObterLinha(const QString &origem, const QString &item);
    QString Descricao(const QString &item);

    TProgressoFluxo *progresso_;
    db::Connection *empresa_, *geral_;
    TOpcoesFluxo o_;
    std::vector<TColunaFluxo> colunas_;
    std::vector<TLinhaFluxo> linhas_;
    int ultimaLinha_ = -1;
    int ultimaConta_ = -1, diasDaConta_ = 0;
    QDate dataTaxa_;
    double taxa_ = 1;
    QString tabela_;
    bool lidaMascara_ = false;
    QString mascaraCC_, mascaraEV_;
    bool lidoCC_ = false, lidoEV_ = false;
    QStringList planoCC_, planoEV_;
};

} // namespace sf
