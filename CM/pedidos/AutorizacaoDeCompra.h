#pragma once
// "Autorização de compra": the items of released quotation maps authorised ('P', 'L') or not
// ('N') one at a time, a whole map or the selected maps, within the operator's limits; the
// payables already entered for orders of an item follow its payment release.
#include "CM/mapas/RevisaoDeMapas.h"

#include <QHash>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QMenu;
class TwwDBComboBox;

namespace db {
class Connection;
}

namespace cm {

// What the connected operator may authorise, read from OPERADOR by the login.
struct LimitesDeAutorizacao {
    double Compra = 0, Pagamento = 0;
    bool Emergencial = false, Autorizador = false;
    // Both limits zero, or an emergency authoriser: maps of any value.
    bool AlcancaTodos() const;
    // The value a map's winners may reach otherwise; a negative limit reaches no map.
    double ValorMaximo() const;
    // The states go through AutorizarMapaCotacao (and AutorizarPgto) rather than plain updates.
    bool PorProcedimento() const { return Compra > 0 || Pagamento > 0 || Emergencial; }
};
LimitesDeAutorizacao LerLimitesDeAutorizacao();
double LimiteCompraOperador();
bool AutorizadorEmergencialOperador();

// The list of maps with winners, finished or authorised, by the state chosen (0 "Sim", 1 "Não",
// 2 "Todos"); with `porFormaDePagamento` one row per payment condition of the winners.
struct FiltroDaAutorizacao {
    int Estado = 1;
    bool Emergenciais = false, NaoLiberados = false, ComValor = false;
};
QString SqlDaAutorizacaoDeCompra(const FiltroDaAutorizacao &f, bool porFormaDePagamento = false);

// The sum of what the map's winning bids pay.
double ValorDosVencedoresDoMapa(db::Connection &c, int mapa);
// The payables to follow an item's authorisation: those with a line of an order made from the
// item, unless they also carry a line of another map item not yet released ('L').
std::vector<int> PagaveisDoItemDoMapa(db::Connection &c, qint64 item);
// One item set to a state in one transaction: refused when the stored state is no longer the
// one read at the search, or, for an operator who does not reach every map, when the map's
// winners now pay beyond the limit; then the payables of its orders follow ('S' for 'L').
void AutorizarItemDoMapa(db::Connection &c, qint64 item, const QString &situacao, const QString &lidaNaPesquisa,
                         const LimitesDeAutorizacao &limites, const QString &justificativa);

}

class TMontarAutorizacaoCompra : public TRevisaoDeMapas {
    Q_OBJECT
public:
    explicit TMontarAutorizacaoCompra(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxEmergenciais = nullptr, *cbxNaoLiberados = nullptr;
    TwwDBComboBox *edtAutorizado = nullptr;
    QMenu *ppmAutorizar = nullptr, *ppmAutorizarMapas = nullptr;
    QAction *ppiDesautorizar = nullptr, *ppiPendente = nullptr, *ppiLiberado = nullptr, *ppiListaritensdomapa = nullptr;
    QAction *ppiDesautorizarMapas = nullptr, *ppiPendenteMapas = nullptr, *ppiLiberadoMapas = nullptr, *ppiListarmapas = nullptr;

    const cm::LimitesDeAutorizacao &Limites() const { return limites_; }
    // The justification of an emergency authorisation; none when the operator cancels. The
    // dialog by default.
    std::function<std::optional<QString>()> PedirJustificativa;
    // The e-mail to the map's buyer after an authorisation; the buyer window by default.
    std::function<void(int mapa)> AvisarComprador;

    // The current item set to a state as the grid's combo does.
    void AlterarAutorizacaoDoItem(const QString &situacao);
    void AutorizarMapa(const QString &situacao);
    void AutorizarMapasSelecionados(const QString &situacao);
    void AtualizarItensNaAbertura();
    void ppiListarmapasClick();
    void ppiListaritensdomapaClick();
    // The current quote's freight, other costs, discount or operation changed in the grid: the
    // map service writes it with its value to pay and instalments.
    void AlterarProposta(const QString &coluna, const QVariant &valor);
    // Before the quote's instalments close: a typed change that adds up to the quote's total is
    // written; one that does not asks "Corrigir ?" (Yes stays, No drops the change).
    void VerificarParcelas();
    bool ParcelasAlteradas() const { return parcelasAlteradas_; }

protected:
    QString SqlDaLista(const QString &estado, const QString &filtro, const QString &ordem) const override;
    QString LinhaDoEstado(int estado) const override;
    QStringList ColunasDaLista() const override;
    void DefinirParametros(db::Dataset &q) const override;
    void AposPesquisar() override;
    void AntesDeRecolherParcelas() override { VerificarParcelas(); }
    void FormCloseQuery(bool &podeFechar) override;

private:
    cm::FiltroDaAutorizacao Filtro() const;
    void AutorizarItem(const QString &situacao);
    void PedirJustificativaEmergencial();

    cm::LimitesDeAutorizacao limites_;
    QHash<qint64, QString> naAbertura_;
    QString justificativa_;
    bool lote_ = false, emLote_ = false, escreveuItem_ = false;
    bool parcelasAlteradas_ = false, relendo_ = false;
    double totalDaProposta_ = 0;
};

void AbrirMontarAutorizacaoCompra(std::unique_ptr<TSolicitante> solicitante = {});
