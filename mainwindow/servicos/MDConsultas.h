#pragma once
#include "platform/db/Dataset.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <vector>

class TEdicaoTabelaEmGrid;

// Kinds of the operator's restriction.
enum TTipoRestricaoOperador { troCentroCusto = 0, troConta = 1, troLocal = 2 };

// The operator's codes of one kind, read once and kept by whoever asks (a report window keeps
// one per kind). An operator without free access and without codes may use none: Restrita
// with no Codigos restricts everything away instead of opening everything.
struct TListaRestricao {
    bool Lida = false;
    bool Restrita = false;
    QStringList Codigos;
    QString Texto() const { return Codigos.join(u';'); }
};

// A restriction as statement text with its parameters; the codes never enter the text.
struct TRestricaoSQL {
    QString Condicao;
    QList<QPair<QString, QVariant>> Parametros;
};

// Fills a list not yet read with the logged-in operator's codes of the kind.
void ObterRestricoesDoOperador(TListaRestricao &lista, int tipo);
// The condition with the operator's restriction on `coluna` (a plain or dotted name, checked)
// added: "((condição) AND (coluna=:p1 OR coluna=:p2))". Unchanged, without parameters, when
// the kind is not applied or the operator has free access.
TRestricaoSQL MontarRestricaoOperador(TListaRestricao &lista, const QString &condicao, const QString &coluna, int tipo);
// Gives the restriction's parameters their values in a dataset whose statement holds it.
void PassarParametrosDaRestricao(db::Dataset &dataset, const TRestricaoSQL &restricao);
// The description with the line of allowed codes in front ("Contas: 1;3").
QString DescreverRestricoesOperador(TListaRestricao &lista, const QString &descricao, int tipo);

// Installation option: cost centres and locations are restricted per operator only when on
// ([Personalizacao] UsarCentroCustoPorOperador of "tessela.instalacao.ini"); accounts always are.
bool UsarCentroCustoPorOperador();
// For tests: forces the option; no value reads the installation's again.
void DefinirUsarCentroCustoPorOperador(std::optional<bool> ligada);

// The shared lookups of the editing windows, the header of the chart-of-accounts plan in
// force and the parameters of one module. One per connection, in MDConsultas.
class TMDConsultas : public QObject {
    Q_OBJECT
public:
    // Needs the connected data module. Creates the shared table-in-grid dialog, selects the
    // plan in force at the server's date and opens qryParamPI.
    explicit TMDConsultas(QObject *dono = nullptr);
    ~TMDConsultas() override;

    db::Dataset qryBanco{QStringLiteral("qryBanco")};
    db::Dataset qryCliente{QStringLiteral("qryCliente")};
    db::Dataset qryMoeda{QStringLiteral("qryMoeda")};
    db::Dataset qryCategoria{QStringLiteral("qryCategoria")};
    db::Dataset qryOperacao{QStringLiteral("qryOperacao")};
    db::Dataset qryOperacaoDeVenda{QStringLiteral("qryOperacaoDeVenda")};
    db::Dataset qryFilial{QStringLiteral("qryFilial")};
    db::Dataset qryCentroCusto{QStringLiteral("qryCentroCusto")};
    db::Dataset qryDocument{QStringLiteral("qryDocument")};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
    db::Dataset qryCadastro{QStringLiteral("qryCadastro")};
    db::Dataset qryRef{QStringLiteral("qryRef")};
    db::Dataset qryRefOS{QStringLiteral("qryRefOS")};
    db::Dataset qryTipref{QStringLiteral("qryTipref")};
    db::Dataset qryPlanoContas{QStringLiteral("qryPlanoContas")};
    db::Dataset qryUnidade{QStringLiteral("qryUnidade")};
    db::Dataset qryFornecedor{QStringLiteral("qryFornecedor")};
    db::Dataset qryBens{QStringLiteral("qryBens")};
    db::Dataset qryServico{QStringLiteral("qryServico")};
    db::Dataset qryRateio{QStringLiteral("qryRateio")};
    db::Dataset qryEstado{QStringLiteral("qryEstado")};
    db::Dataset qryGenerico{QStringLiteral("qryGenerico")};
    db::Dataset qryVendedor{QStringLiteral("qryVendedor")};
    db::Dataset qryRegiao{QStringLiteral("qryRegiao")};
    db::Dataset qryIndice{QStringLiteral("qryIndice")};
    db::Dataset qryTransportadora{QStringLiteral("qryTransportadora")};
    db::Dataset qryMotorista{QStringLiteral("qryMotorista")};
    db::Dataset qryRefPorCodref{QStringLiteral("qryRefPorCodref")};
    db::Dataset qryRefPorCodrefOS{QStringLiteral("qryRefPorCodrefOS")};
    db::Dataset qryGenericoPorCodref{QStringLiteral("qryGenericoPorCodref")};
    db::Dataset qryServicoPorCodref{QStringLiteral("qryServicoPorCodref")};
    db::Dataset qryRefVendaPorCodref{QStringLiteral("qryRefVendaPorCodref")};
    db::Dataset qryRefVenda{QStringLiteral("qryRefVenda")};
    db::Dataset qryPais{QStringLiteral("qryPais")};
    db::Dataset qrySCP{QStringLiteral("qrySCP")};
    db::Dataset qryLcba1Hdr{QStringLiteral("qryLcba1Hdr")};
    db::Dataset qryParamPI{QStringLiteral("qryParamPI")};

    // The lookups in the order AbrirConsultas opens them.
    std::vector<db::Dataset *> Consultas();

    void DoBeforeOpen(db::Dataset &dataset);
    void DoAfterOpen(db::Dataset &dataset);
    // Opens every lookup; one that fails (a table or column an older database lacks) stays
    // closed and the others still open.
    void AbrirConsultas();
    // AbrirConsultas has run on this module.
    bool ConsultasAbertas() const { return consultasAbertas_; }

    void SelecionarPlanoDaData(const QDate &data);
    void SelecionarPlanoDeContas(int numero);
    // The plan in force, 0 when none.
    int ObterNUMPLC();
    QDate ObterDataInicialDoPlano();
    QDate ObterDataDoSaldoInicial();
    QString ObterMascaraDoPlano();
    QDate ObterDataDoProximoPlano();
    // Raises EErro when the product exists and is inactive.
    void VerificarProdutoAtivo(int numero);

private:
    bool consultasAbertas_ = false;
    struct Restrita {
        db::Dataset *consulta;
        QString coluna;
        int tipo;
        int linha = -1;           // the line that holds the restriction of the last open
        bool inserida = false;    // a line of its own, for a statement without WHERE
        QString original, escrita;
    };
    Restrita *RestricaoDe(db::Dataset &dataset);
    void AplicarRestricao(Restrita &r);
    void AbrirCabecalho();
    QVariant ValorDoCabecalho(const QString &campo) const;

    std::vector<Restrita> restritas_;
    // The shared table-in-grid dialog, owned by the module.
    QPointer<TEdicaoTabelaEmGrid> dialogo_;
};

extern TMDConsultas *MDConsultas;

// Creates the module once per connection (owner: the application) when the company
// connection is open and PEMPRESA exists, and opens its lookups. `abrir` false leaves them
// for the next call (the start opens them once the main window shows); the dispatcher opens
// them before any menu action, so none meets them closed.
void CriarMDConsultas(bool abrir = true);
// Frees the module at disconnection.
void LiberarMDConsultas();
