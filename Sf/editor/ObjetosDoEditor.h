#pragma once
// The helpers the financial document editor owns. Each editor makes its own, owned by the
// window, so two editors never share one and none outlives its window. Their work (instalments,
// taxes, works balances, reversals, classification, forecasts) arrives with the parts of the
// editor that use them; until then they only carry the facts they are made with.
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Sf/parcelas/CalculaVencimentos.h"
#include "Sf/parcelas/EdicaoDocFinanceiroCls.h"
#include "Sf/consultas/EdicaoDocFinanceiroDocsEstornar.h"

namespace db {
class Connection;
class Dataset;
class Field;
}

class QWidget;
class TEdicaoDocFinanceiro;

// The tax-data module of one editor: a product's ICMS data from the database's rules
// (`dbo.FBuscarDadosIcmsProduto`, Sf/Tributos.cpp).
class TTributos : public QObject {
    Q_OBJECT
public:
    explicit TTributos(TEdicaoDocFinanceiro *editor);
    TEdicaoDocFinanceiro *Editor() const;
    // Into the current item, which goes into edit: its ICMS columns, `cBenef` only on the
    // receivable items ("qryDocrecit"), `FEM` and `PMPF` by their flags.
    void PreencherDadosICMSDoItem(db::Dataset &itens, const QString &ufOrigem, const QString &ufDestino,
                                  const QString &aplicacao, bool comFEM, bool comPMPF);
    // The item's product's ICMS and ICMS-ST rates, 0 and 0 without a rule; writes nothing.
    void BuscarAliquotasICMSST(const db::Dataset &itens, const QString &ufOrigem, const QString &ufDestino,
                               double &aliquotaICMS, double &aliquotaICMSST, const QString &aplicacao);
};

// The purchase balance of the works' inputs, for any window that buys for works (the document
// editor, the purchase orders: `TipoDeDocumento` 1). Before the save the inputs bought are
// listed by works and input and compared with the works budget; a purchase beyond the
// tolerances needs an authoriser with the works-purchase right, and after the save each release
// is logged with the document's number. An input without a budget counts a budget of 0.
class TSaldoInsumoObra : public QObject {
    Q_OBJECT
public:
    // One (works, input) of the document: the quantity bought and the largest unit value; after
    // a failed check the balance left (`Saldo`) and/or the unit value that failed (`Compra`).
    struct Linha {
        int Obra = 0;
        int Insumo = 0;
        double Qtde = 0;
        std::optional<double> Valor, Saldo, Compra;
    };
    // The budget of an input in a works: the balance not yet bought, the budgeted unit value and
    // quantity; each null when the works keeps none.
    struct Orcamento {
        QVariant Saldo, Valor, Qtde;
    };
    using LeitorDoOrcamento = std::function<Orcamento(int insumo, int obra, bool pedido)>;
    // The authoriser's name and whether he has the works-purchase right; nothing when the
    // prompt was cancelled.
    using PedidoDeAutorizador = std::function<std::optional<std::pair<QString, bool>>(const QString &mensagem)>;
    // Others than the database's functions and the authoriser prompt (the works module's own, a
    // test's); an empty one puts the standard back.
    static void DefinirLeitorDoOrcamento(LeitorDoOrcamento leitor);
    static void DefinirPedidoDeAutorizador(PedidoDeAutorizador pedido);

    explicit TSaldoInsumoObra(QObject *dono, int tipoDeDocumento = 0);
    int TipoDeDocumento() const { return tipo_; }
    void Limpar();
    void AdicionarInsumo(int obra, int produto, double quantidade, double valorUnitario);
    int LocalizarInsumo(int obra, int insumo) const;
    int Insumos() const { return int(linhas_.size()); }
    const std::vector<Linha> &Linhas() const { return linhas_; }
    QString Autorizador() const { return autorizador_; }
    // The two checks of one line against its budget; empty when both pass. A failure keeps its
    // figures in the line.
    QString VerificarInsumo(Linha &linha) const;
    // Every line checked; when any fails the authoriser is asked once for all of them. Raises
    // "Autorizador não tem permissão" for one without the right, aborts silently on a cancel.
    void VerificarTolerancia();
    // Inside the save's transaction, after the document's items are written: each line that
    // passed before the save is checked again with the works row locked, so a purchase another
    // workstation saved meanwhile is counted. Raises when the balance is now beyond the tolerance.
    void ConferirNaGravacao();
    // Checks again (ConferirNaGravacao) and logs the releases granted for the record, inside the
    // caller's transaction.
    void RegistrarAutorizacao(int numero);
    // The log's complement of a released line: its pairs as comma text, the authoriser and the
    // order or document number.
    QString ComplementoDaLinha(const Linha &linha, int numero) const;

    // The tolerances in force (percent; none: that check is not made).
    std::optional<double> ToleranciaDaQuantidade, ToleranciaDoValor;
    // The stored document (payable's NUMINT, order's NUMPED; 0 while new) whose saved items
    // the database's balance already counts: the check before the save adds them back, so a
    // document saved again is not charged twice for what it bought before.
    int DocumentoGravado = 0;

private:
    double gravadoNoDocumento(const Linha &linha) const;
    int tipo_;
    std::vector<Linha> linhas_;
    QString autorizador_;
};

class TSelecionarPrevisao;
namespace sf::previsao {
struct TPrevisaoEscolhida;
}

// The forecast object of an editor whose kind uses forecasts.
class TEdicaoDocFinanceiroPrevisao : public QObject {
    Q_OBJECT
public:
    explicit TEdicaoDocFinanceiroPrevisao(QObject *dono);
    // The forecast realised by a document: its value, net value, categories and cost centres
    // become zero, in the caller's transaction or in one of its own. Raises, so the save that
    // asked fails, for a number that is no forecast of the side ("Documento <n> não é uma
    // previsão") and for one already written off ("Previsão <n> já foi baixada").
    static void ZerarPrevisao(bool receber, int numprev);
    // The same on a connection of the caller's.
    static void ZerarPrevisao(db::Connection &conexao, bool receber, int numprev);
    // Each forecast the rows name written off once, in the order first named.
    static void BaixarPrevisoes(bool receber, const std::vector<int> &previsoes);

    // The side and the due date the forecasts are chosen around; an editor owner gives its
    // own, and without a date the server's is taken.
    bool Receber = false;
    std::function<QDate()> Vencimento;
    // "Previsões" in selection mode, on the months from the due date's: OK puts the chosen
    // forecast's internal number into `numprev`; true when one was chosen. The category and
    // cost centre are the row's, which the window does not filter by.
    bool SelecionarPrevisao(QWidget *dono, db::Field &numprev, const QString &categoria = {}, const QString &centro = {});

    // What a realisation fills: the owner's header, items (null or closed: the header's
    // VALORLCTO takes the total), categories, cost centres, instalments and, for a document, the
    // codes its kind offers; the owner's item hooks and its screen adjustment.
    struct TConjuntosDaRealizacao {
        db::Dataset *Cabecalho = nullptr, *Itens = nullptr, *Categorias = nullptr, *Centros = nullptr, *Parcelas = nullptr,
                    *Documentos = nullptr;
        bool Pedido = false;
        std::function<void()> AntesDeAlterarItem, DepoisDeAlterarItem, AjustarTela;
    };
    // "Realizar": the realisation window on the months from the owner's due date (kept, and
    // shown again as it was left, on later clicks); "Realizar..." fills the owner's record. A
    // document editor owner gives its own data sets; an order's owner gives them here.
    void RealizarNoDocumento();
    void RealizarNoPedido();
    std::function<TConjuntosDaRealizacao()> ConjuntosDoPedido;
    // Fills the record from the forecasts chosen in the realisation window: the first gives the
    // header's place, operation, person, code, series, description and account; the total and
    // the instalments are the balances shown, one per forecast, one instalment per due day; the
    // classification is the forecasts' own cost-centre rows, each naming its forecast. Nothing
    // is posted.
    void RealizarPrevisoes(const TConjuntosDaRealizacao &conjuntos);
    TSelecionarPrevisao *JanelaRealizacao = nullptr;
    void PreencherDaRealizacao(const TConjuntosDaRealizacao &conjuntos, const std::vector<sf::previsao::TPrevisaoEscolhida> &escolhidas,
                               bool receber);
    // The classification of a set of forecasts: number, category, cost centre and value, by
    // category (the statement of the list of numbers given).
    static QString ComandoDaClassificacao(bool receber, const std::vector<int> &previsoes);
};

// The forecast of the side, category and cost centre due in the month of `data`, the lowest
// number when several are; 0 when none.
int LocalizarPrevisaoDoMes(bool receber, const QString &categoria, const QString &centro, const QDate &data);

// The apportionment lines of the construction works.
class TListaRateio : public QObject {
    Q_OBJECT
public:
    explicit TListaRateio(QObject *dono);
};
