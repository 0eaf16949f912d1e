#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The works' composition tree: a spreadsheet row's items copied from the catalogue, each input
// priced for the works, an auxiliary service bringing its own composition one level down as an
// auxiliary row (32 levels at most); copies between rows and works, the tree deleted, a whole
// budget or works copied into a new budget, approvals and reversals. Every call runs on the
// given connection; those that say so hold a transaction of their own, the others run in the
// caller's.
class TComposicaoObra {
public:
    explicit TComposicaoObra(db::Connection &conexao);

    struct PrecoInsumo {
        double valor = 0;
        QDate data;
        double custoImprodutivo = 0;
    };

    static constexpr int kNiveis = 32;

    // The row's items from the catalogue composition; nothing when the row has items already.
    // `nivel` is the level of the row's parent (0 for a spreadsheet row).
    void CopiarComposicaoDoCatalogo(int linha, int servico, int obra, int nivel = 0);
    // The value an input takes in a works: the largest already used in it, else its other
    // sources by kind; zeros for an auxiliary service or when nothing is found.
    PrecoInsumo BuscarPrecoInsumoObra(int insumo, int obra);
    // The source row's items (with their auxiliary rows) into the target row of `obra`.
    void CopiarComposicaoServico(int destino, int origem, bool copiarValores, int obra, int nivel = 0);
    int CopiarItemServico(int destino, int itemOrigem, bool copiarValores, int obra);
    void CopiarServicoAuxiliar(int itemOrigem, int itemNovo, bool copiarValores, int obra, int nivel);
    // In the caller's transaction: the composition of a row of another works (or of this one) into the target
    // row, each input priced for the target's works, the target taking the source's production.
    // Refused for a source that is no spreadsheet row, or is the target itself.
    void CopiarComposicaoDeOutraObra(int destino, int origem);
    // The row's items, their auxiliary rows below them and the row's schedules.
    void ExcluirComposicaoServico(int linha, int nivel = 0);
    void ExcluirServicoAuxiliar(int item, int nivel);
    // In the caller's transaction: the auxiliary row of a sundry item that stands for catalogue
    // composition `servico`, with that composition, and the item priced at its cost. Nothing
    // when the item has its auxiliary row already. The row's number, 0 when none was made.
    int CriarServicoAuxiliar(int item, int servico, int obra);
    // A spreadsheet row with everything below it.
    void ExcluirLinha(int linha);
    // The descriptions from the row up to the top of its tree, joined by "->".
    QString MontarCaminhoServicoObra(int linha);

    // Own transaction: the works with its rows and indirect costs. Refused while a bulletin
    // names it, checked inside the transaction with the works row locked.
    void ExcluirObra(int obra);
    // Own transaction: a new budget copy of a budget or works (typed values, never its closing),
    // its spreadsheet with schedule 1, compositions at the source's values and indirect costs.
    // Returns the new number; a failure leaves nothing.
    int CopiarOrcamento(int origem);
    // Own transaction: a budget approved into a works, or a works back into a budget (refused
    // while a bulletin names it), each checked again inside the transaction with its log row.
    void AprovarOrcamento(int obra, const QString &operador);
    void EstornarAprovacao(int obra, const QString &operador);

    // The log text of an approval or reversal: name=value lines joined as comma-separated text.
    static QString ComplementoDaAprovacao(int obra, const QString &nome, const QVariant &inicio, const QVariant &duracao);

private:
    QVariant valor(const QString &sql, const QVariantList &valores = {});
    int inserirLinhaAuxiliar(int obra, const QVariant &servico, const QVariant &producao, int item);
    int proximoNumeroObra();
    void aprovar(int obra, const QString &operador, bool estorno);
    db::Connection &conexao_;
};
